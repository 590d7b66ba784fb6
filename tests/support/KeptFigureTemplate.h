#pragma once
// Figure templates outlive the runtime's reset, as the game's do, and the game gives a model a
// plain figure only when it has no template yet. A test that registers a look of its own under
// a shipped model's name keeps one of these for the test's length: when it ends, the template
// wears the look it wore before (the plain figure the game registers when there was none), so
// the tests after it draw the shipped art.
#include <string>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/world/FigureRig.h"

namespace kelm::test {

class KeptFigureTemplate {
public:
    explicit KeptFigureTemplate(std::string name) : name_(std::move(name)) {
        const std::string path = "Characters/" + name_;
        if (engine::Templates::Exists(path)) look_ = engine::FigureRig::TemplateLook(path);
    }
    ~KeptFigureTemplate() { engine::FigureRig::RegisterTemplate(name_, look_); }
    KeptFigureTemplate(const KeptFigureTemplate&) = delete;
    KeptFigureTemplate& operator=(const KeptFigureTemplate&) = delete;

private:
    std::string name_;
    engine::FigureLook look_;
};

} // namespace kelm::test
