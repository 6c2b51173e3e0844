#pragma once
// Lets the player guess until an attempt matches secret_code. True once the
// code is found, false when the input ends before.
bool play_until_found();
