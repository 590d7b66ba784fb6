/*
 * Builds one node per template and keeps spare copies under it. MakePool creates the nodes in list
 * order, and MakePoolObject adds copies, each made under an inactive holder and then parked.
 * PopObject hands out the first parked copy and makes another only when none is left. Slot numbers
 * index ObjectList, PoolList and made_ alike, so the order of these lists must stay in step.
 */
#include "game/common/PoolObjectManager.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "game/common/PoolableObject.h"
#include "game/text/FontManager.h"

// "Cards/Small" gives "Small"; a path without a slash is its own name.
std::string PoolObjectManager::TemplateName(std::string_view templatePath) {
    size_t slash = templatePath.rfind('/');
    return std::string(slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1));
}

std::vector<std::string>
PoolObjectManager::SlotList(int count, std::initializer_list<std::pair<int, std::string_view>> slots) {
    std::vector<std::string> list(static_cast<size_t>(count));
    std::vector<bool> named(static_cast<size_t>(count), false);
    for (const auto& [slot, path] : slots) {
        if (slot < 0 || slot >= count || named[static_cast<size_t>(slot)])
            throw PoolError("pool template list: slot " + std::to_string(slot) +
                            " is out of range or named twice");
        named[static_cast<size_t>(slot)] = true;
        list[static_cast<size_t>(slot)] = std::string(path);
    }
    // The loop has already rejected doubled and out-of-range slots, so equal numbers prove that
    // each slot is filled. A count of 3 with two pairs reports 1 missing.
    if (slots.size() != static_cast<size_t>(count))
        throw PoolError("pool template list: " + std::to_string(count - static_cast<int>(slots.size())) +
                        " slots have no template");
    return list;
}

void PoolObjectManager::OnCreate() {
    MakePool();
}

// May be called again after templates were added: names already in Dic_Index are skipped. New
// templates belong at the end of ObjectList, because nodes are appended to PoolList and an
// insertion further up would shift the slot numbers.
void PoolObjectManager::MakePool() {
    // Refuse the whole pool rather than build a part whose slot numbers are off.
    std::unordered_set<std::string> seen;
    for (const std::string& path : ObjectList) {
        std::string name = TemplateName(path);
        if (!seen.insert(name).second) {
            std::string message = "pool " + GetObject().Name() + ": two templates are named \"" + name + "\"";
            engine::Log::Error(message);
            throw PoolError(message);
        }
    }

    for (size_t i = 0; i < ObjectList.size(); ++i) {
        const std::string& path = ObjectList[i];
        ChangeFont(path);
        std::string name = TemplateName(path);
        if (Dic_Index.count(name)) continue; // built by an earlier call

        engine::Object* parent = PoolParent ? PoolParent.Get() : &GetObject();
        engine::Object* node = parent->CreateChild(name);
        node->transform.localPosition = engine::Vec3::Zero();
        Dic_Index[name] = static_cast<int>(PoolList.size());
        // The node has to be in the list before its copies are made, since CheckSlot rejects a
        // slot that PoolList does not reach yet.
        PoolList.emplace_back(node);
        for (int n = 0; n < DefaultCount; ++n)
            MakePoolObject(static_cast<int>(i));
    }
}

// Both lists are checked because a template can be listed before MakePool has given it a node.
void PoolObjectManager::CheckSlot(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= ObjectList.size() || static_cast<size_t>(i) >= PoolList.size()) {
        throw std::out_of_range("pool " + GetObject().Name() + ": no slot " + std::to_string(i) + " (" +
                                std::to_string(PoolList.size()) + " slots)");
    }
}

engine::Object* PoolObjectManager::PopObject(int i) {
    CheckSlot(i);
    engine::Object* node = PoolList[static_cast<size_t>(i)].Get();
    if (!node)
        throw std::logic_error("pool " + GetObject().Name() + ": node of slot " + std::to_string(i) +
                               " is gone");
    if (node->ChildCount() == 0) MakePoolObject(i);
    // The view remains the node's first child until the caller moves it; a second pop before that
    // would return the same view.
    engine::Object* view = node->Child(0);
    view->SetActive(true);
    return view;
}

engine::Object* PoolObjectManager::Staging() {
    // Copies are made under an inactive holder, so none of their components is created before the
    // copy is first taken from the pool.
    if (!staging_) {
        engine::Object* holder = GetObject().CreateChild("PoolStaging");
        holder->SetActive(false);
        staging_ = holder;
    }
    return staging_.Get();
}

engine::Object* PoolObjectManager::MakePoolObject(int i) {
    CheckSlot(i);
    const std::string& path = ObjectList[static_cast<size_t>(i)];
    engine::Object* node = PoolList[static_cast<size_t>(i)].Get();
    engine::Object* copy = engine::Templates::Instantiate(path, Staging());
    auto* poolable = copy->GetComponent<PoolableObject>();
    if (!poolable) {
        // Destroyed before the throw so that the rejected copy does not stay under the staging
        // holder.
        engine::Object::Destroy(copy);
        throw PoolError("pool " + GetObject().Name() + ": template \"" + path +
                        "\" has no PoolableObject on its root");
    }
    // Pooled views are tweened when taken: the link their first tween would add is given now.
    engine::Tween::Prepare(*copy);
    // Switched off itself before it leaves the inactive holder; otherwise it could become active
    // under its new parent.
    copy->SetActive(false);
    copy->SetParent(node, false);
    copy->transform.localPosition = engine::Vec3::Zero();
    copy->SetName(TemplateName(path));
    poolable->Tran_Pool = node;
    // Grown on demand, so a slot beyond its end simply has no copies yet and MadeCount answers 0.
    if (made_.size() <= static_cast<size_t>(i)) made_.resize(static_cast<size_t>(i) + 1);
    ++made_[static_cast<size_t>(i)];
    return copy;
}

int PoolObjectManager::MadeCount(int i) const {
    return i >= 0 && static_cast<size_t>(i) < made_.size() ? made_[static_cast<size_t>(i)] : 0;
}

// Handed-out copies count too. With 2 made and 5 asked, three more are built over three frames.
// The list is taken by value because the routine continues after the caller's own list may be
// gone.
engine::Routine PoolObjectManager::WarmUp(std::vector<std::pair<int, int>> wanted) {
    for (auto [slot, count] : wanted) {
        while (MadeCount(slot) < count) {
            MakePoolObject(slot);
            co_await engine::Wait::Frame();
        }
    }
}

void PoolObjectManager::ChangeFont(const std::string& templatePath) {
    if (FontManager* fm = fontManager.Get()) fm->ChangeFontInTemplate(templatePath);
}
