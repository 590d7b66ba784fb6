// For now the executable opens an empty window (or runs headless with KELM_HEADLESS=1) and
// closes cleanly on quit; the game's start-up replaces this.
#include "engine/app/App.h"

int main() {
    return engine::App::Run();
}
