#pragma once
// Base of every pool manager: per template a node holding a stock of inactive copies, handed out
// by slot number and taken back by PoolableObject::PushObject.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class FontManager;

// A pool that cannot be built as asked (two templates of one name, a template without a
// PoolableObject on its root).
class PoolError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class PoolObjectManager : public engine::Component {
public:
    // Copies made per template when the pool is built.
    int DefaultCount = 0;
    // Template paths; the position of a template here is its slot number.
    std::vector<std::string> ObjectList;
    // Where users of the pool put the views they take (the pool itself never uses it).
    engine::Ref<engine::Object> ObjectParent;
    // The hidden parent of the pool nodes.
    engine::Ref<engine::Object> PoolParent;
    // One node per slot, in slot order.
    std::vector<engine::Ref<engine::Object>> PoolList;
    // Template name -> slot.
    std::unordered_map<std::string, int> Dic_Index;
    // Gives each template the current language's font before copies are made; may be empty.
    engine::Ref<FontManager> fontManager;

    // Builds the pool when the manager is created. Managers with a static instance set it first,
    // then call this (or build later).
    void OnCreate() override;

    // Builds a node and its stock for every template that has none yet, in list order. Two
    // templates with the same name throw PoolError before anything is built: the second would
    // otherwise silently take no node and shift every later slot.
    void MakePool();
    // A view of slot i, activated, still a child of its node (the caller re-parents it). Makes one
    // more copy when the node has none parked. A slot outside the list throws std::out_of_range.
    engine::Object* PopObject(int i);
    // One inactive copy of template i under node i, at local (0, 0, 0).
    virtual engine::Object* MakePoolObject(int i);
    // Copies of template i made so far, parked or handed out.
    int MadeCount(int i) const;
    // Makes copies, one a frame, until each slot has made as many as asked (slot, count): a pool
    // warmed while a screen opens does not grow in the middle of play.
    engine::Routine WarmUp(std::vector<std::pair<int, int>> wanted);
    // Template i's copies take the current language's font (when a font holder is set).
    void ChangeFont(const std::string& templatePath);

    // The name a template's copies carry: the last part of its path.
    static std::string TemplateName(std::string_view templatePath);
    // A template list in slot order from (slot, template) pairs, one pair for each slot below
    // count: a builder names each template's slot, so the list cannot drift from a pool's slot
    // enum. A slot missing, doubled or out of range throws PoolError.
    static std::vector<std::string> SlotList(int count,
                                             std::initializer_list<std::pair<int, std::string_view>> slots);

private:
    void CheckSlot(int i) const;
    engine::Object* Staging();
    engine::Ref<engine::Object> staging_;
    std::vector<int> made_;
};
