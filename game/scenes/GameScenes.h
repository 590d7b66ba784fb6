#pragma once
// Every scene and template of the game in one call: the game at start-up, the tests that start it
// whole and the benchmarks register the same set in the same order (the main scene's parts are
// added in the order of the calls: the shell's, the battle screen's, the result screens').
void RegisterGameScenes();
