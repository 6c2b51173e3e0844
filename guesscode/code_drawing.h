#pragma once
// The solo game's secret code: code_length lower-case letters drawn from the
// project's generator.

// Seeds the generator for the drawing. The shipped program seeds it with the
// time in seconds.
void seed_code_generator();

// Seeds the generator, then draws one letter per position of the code.
void draw_secret_code();
