/*
 * Defines the repaint request flag, which starts with no request pending.
 */
#include "repaint_flag.h"

std::int32_t repaint_again = 0;
