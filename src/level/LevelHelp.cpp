/*
 * Keeps the single help counter in a function-local static, made on first use.
 */
#include "level/LevelHelp.h"

LevelHelp& LevelHelp::Instance() {
    static LevelHelp instance;
    return instance;
}
