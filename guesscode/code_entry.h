#pragma once
// The first player types the secret code, one character per line. False when
// the input ends first.
bool enter_secret_code();
