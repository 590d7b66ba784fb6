#pragma once
// The figure model a Character or Enemy row names: "<FOLDER>/<MODEL>", whose template and body
// parts are found under "Characters/". A "folder/.." in it is taken out; a model that would leave
// that folder is drawn as the plain figure of RefusedFigureModel (as missing art is drawn as a
// placeholder), and start-up warns once for the row with the table, row, column and why.
#include <string>

#include "game/data/CsvTable.h"

inline constexpr const char* RefusedFigureModel = "Placeholder/Figure";

std::string FigureModel(const CsvTable& t, int row, const CsvTable::Column& folder,
                        const CsvTable::Column& model);
