#pragma once
// The art the tables name (card pictures, power icons, equipment icons, tile sprites), checked
// once at start-up: each sprite that would be drawn as a placeholder, because its image is missing
// or its path is refused, is logged once with the table, row and column that name it, the path
// searched and why. Nothing is stopped: the placeholder is drawn.
namespace TableArt {

void WarnMissing();

} // namespace TableArt
