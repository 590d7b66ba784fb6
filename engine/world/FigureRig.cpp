/*
 * Builds a layered figure out of one child object per part and dresses it from a FigureLook. Build
 * creates the children, binds their renderers, then applies the look and the sorting; registered
 * templates run it later with stored arguments. The equip methods all edit look_ and call Refresh,
 * which writes the equipment to the renderers, so look_ is the state to change and the renderers
 * follow. Body sprites are outside the look: Build loads them and CopyFrom copies them across.
 */
#include "engine/world/FigureRig.h"

#include <map>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

// Where each part sits on a figure about 1.3 units tall standing on its origin, facing +x.
struct PartLayout {
    const char* name;
    Vec2 position;
    Vec2 size;
    float degrees;
};

// Indexed by the value of FigurePart, so rows must stay in the enum's order. That order also
// decides the layering in ApplySorting, and the names are how Bind finds the children that Build
// made.
constexpr PartLayout kLayout[kFigurePartCount] = {
    {"SecondaryWeapon", {-0.24f, 0.71f}, {0.1f, 0.6f}, 20},
    {"Cape", {-0.1f, 0.58f}, {0.5f, 0.62f}, 0},
    {"Legs", {0, 0.2f}, {0.34f, 0.4f}, 0},
    {"ArmourLegs", {0, 0.24f}, {0.38f, 0.3f}, 0},
    {"Body", {0, 0.62f}, {0.42f, 0.46f}, 0},
    {"ArmourBody", {0, 0.63f}, {0.48f, 0.42f}, 0},
    {"ArmourArms", {0, 0.74f}, {0.6f, 0.14f}, 0},
    {"Ears", {-0.15f, 1.04f}, {0.1f, 0.14f}, 0},
    {"Head", {0.02f, 1.04f}, {0.38f, 0.34f}, 0},
    {"Hair", {-0.02f, 1.2f}, {0.4f, 0.09f}, 0},
    {"Eyebrows", {0.1f, 1.1f}, {0.16f, 0.025f}, 0},
    {"Eyes", {0.1f, 1.06f}, {0.16f, 0.045f}, 0},
    {"Mouth", {0.1f, 0.95f}, {0.09f, 0.03f}, 0},
    {"Beard", {0.06f, 0.92f}, {0.22f, 0.1f}, 0},
    {"Earrings", {-0.1f, 0.96f}, {0.04f, 0.05f}, 0},
    {"Mask", {0.08f, 0.98f}, {0.24f, 0.12f}, 0},
    {"Glasses", {0.1f, 1.06f}, {0.2f, 0.06f}, 0},
    {"Helmet", {0.01f, 1.21f}, {0.44f, 0.16f}, 0},
    {"PrimaryWeapon", {0.25f, 0.74f}, {0.11f, 0.72f}, -20},
};

// The parts that SetArmourShown switches on and off. Weapons are equipment too, but stay visible
// when the armour is hidden.
bool IsWorn(FigurePart p) {
    return p == FigurePart::Helmet || p == FigurePart::Cape || p == FigurePart::ArmourBody ||
           p == FigurePart::ArmourArms || p == FigurePart::ArmourLegs;
}

bool IsEquipment(FigurePart p) {
    return IsWorn(p) || p == FigurePart::PrimaryWeapon || p == FigurePart::SecondaryWeapon;
}

// A static inside the function is created on first use, so templates can be registered during
// static initialisation. The transparent comparison lets a string_view be looked up without making
// a string.
std::map<std::string, FigureLook, std::less<>>& TemplateLooks() {
    static std::map<std::string, FigureLook, std::less<>> looks;
    return looks;
}

// "<folder>/<model>" -> atlas "Characters/<folder>" and the model.
std::pair<std::string, std::string> Split(std::string_view name) {
    // Cuts at the last slash, so folders may nest: "A/B/Knight" gives the atlas "Characters/A/B"
    // and the model "Knight". A name without a slash uses the plain "Characters" atlas.
    size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return {"Characters", std::string(name)};
    return {"Characters/" + std::string(name.substr(0, slash)), std::string(name.substr(slash + 1))};
}

} // namespace

std::string_view FigurePartName(FigurePart part) {
    int i = static_cast<int>(part);
    return i >= 0 && i < kFigurePartCount ? kLayout[i].name : "";
}

void FigureRig::OnCreate() {
    Bind();
}

void FigureRig::Bind() {
    // Set before the search, so parts that do not exist stay null and are not looked for again on
    // each access. Children added or replaced later need another Bind.
    bound_ = true;
    for (int i = 0; i < kFigurePartCount; ++i) {
        Object* child = GetObject().FindChild(kLayout[i].name);
        parts_[i] = child ? child->GetComponent<SpriteRenderer>() : nullptr;
    }
}

SpriteRenderer* FigureRig::Part(FigurePart part) const {
    // Binds on demand for a rig asked before OnCreate has run. The cast is needed because CopyFrom
    // reads parts through a const rig; just the cached references and the flag change.
    if (!bound_) const_cast<FigureRig*>(this)->Bind();
    int i = static_cast<int>(part);
    return i >= 0 && i < kFigurePartCount ? parts_[i].Get() : nullptr;
}

// Writes the whole look each time rather than the one slot that changed, so calling it again gives
// the same result. Parts without a renderer are skipped, and an empty slot puts a null sprite on
// its renderer.
void FigureRig::Refresh() {
    auto set = [&](FigurePart p, const Sprite* s) {
        if (SpriteRenderer* r = Part(p)) {
            r->sprite = s;
            if (IsWorn(p)) r->SetEnabled(armourShown_);
        }
    };
    set(FigurePart::Helmet, look_.helmet);
    set(FigurePart::ArmourBody, look_.armour.body);
    set(FigurePart::ArmourArms, look_.armour.arms);
    set(FigurePart::ArmourLegs, look_.armour.legs);
    set(FigurePart::Cape, look_.cape);
    set(FigurePart::PrimaryWeapon, look_.primaryWeapon);
    set(FigurePart::SecondaryWeapon, look_.secondaryWeapon);
    // A two-handed weapon is held longer and across the body.
    if (SpriteRenderer* r = Part(FigurePart::PrimaryWeapon)) {
        const PartLayout& l = kLayout[static_cast<int>(FigurePart::PrimaryWeapon)];
        bool two = look_.weaponKind == WeaponKind::TwoHanded;
        // Always worked out from the layout, never from the current size, or repeated refreshes
        // would keep growing the weapon. Two-handed turns 0.11 x 0.72 into 0.143 x 0.972, and the
        // angle goes from -20 to -35.
        r->size = two ? Vec2{l.size.x * 1.3f, l.size.y * 1.35f} : l.size;
        r->GetTransform().localEulerAngles.z = two ? -35.0f : l.degrees;
    }
}

void FigureRig::EquipHelmet(const Sprite* helmet) {
    look_.helmet = helmet;
    Refresh();
}

void FigureRig::EquipArmour(const ArmourSet& armour) {
    look_.armour = armour;
    Refresh();
}

void FigureRig::EquipCape(const Sprite* cape) {
    look_.cape = cape;
    Refresh();
}

// Leaves the secondary weapon as it is; ClearSecondaryWeapon is the call that empties that slot.
void FigureRig::EquipMeleeWeapon(const Sprite* weapon, bool twoHanded) {
    look_.primaryWeapon = weapon;
    look_.weaponKind = twoHanded ? WeaponKind::TwoHanded : WeaponKind::OneHanded;
    Refresh();
}

void FigureRig::EquipPairedMeleeWeapons(const Sprite* primary, const Sprite* secondary) {
    look_.primaryWeapon = primary;
    look_.secondaryWeapon = secondary;
    look_.weaponKind = WeaponKind::Paired;
    Refresh();
}

void FigureRig::ClearSecondaryWeapon() {
    look_.secondaryWeapon = nullptr;
    // A pair without its second weapon becomes one-handed. A two-handed kind is kept, so the
    // primary weapon's longer size and angle survive.
    if (look_.weaponKind == WeaponKind::Paired) look_.weaponKind = WeaponKind::OneHanded;
    Refresh();
}

void FigureRig::SetLook(const FigureLook& look) {
    look_ = look;
    Refresh();
}

void FigureRig::SetArmourShown(bool shown) {
    armourShown_ = shown;
    Refresh();
}

// Reads sortingOffset and sortingStep at the time of the call, so a change to either needs another
// call. With offset 100 and step 1, the secondary weapon gets 100, the cape 101 and the primary
// weapon 118, the highest.
void FigureRig::ApplySorting() {
    for (int i = 0; i < kFigurePartCount; ++i) {
        if (SpriteRenderer* r = Part(static_cast<FigurePart>(i)))
            r->sortingOrder = sortingOffset + i * sortingStep;
    }
}

void FigureRig::CopyFrom(const FigureRig& other) {
    for (int i = 0; i < kFigurePartCount; ++i) {
        auto p = static_cast<FigurePart>(i);
        SpriteRenderer* mine = Part(p);
        SpriteRenderer* theirs = other.Part(p);
        // Equipment sprites are skipped because SetLook at the end sets them from the other rig's
        // look. A part missing on either side leaves mine unchanged.
        if (!mine || !theirs || IsEquipment(p)) continue;
        mine->sprite = theirs->sprite;
        mine->color = theirs->color;
    }
    expressions = other.expressions;
    // Must come before SetLook, whose Refresh uses the flag to enable or disable the worn parts.
    armourShown_ = other.armourShown_;
    SetLook(other.look_);
}

FigureRig* FigureRig::Build(Object& root, std::string_view atlas, std::string_view model,
                            const FigureLook& look) {
    thread_local std::string name; // kept with its room: a figure built again allocates no names
    // Joins model and part with an underscore: model "Knight" and part "Head" load "Knight_Head"
    // from the atlas.
    auto body = [&](const char* part) -> const Sprite* {
        name.assign(model);
        name += '_';
        name += part;
        return Sprites::Load(atlas, name);
    };
    for (int i = 0; i < kFigurePartCount; ++i) {
        const PartLayout& l = kLayout[i];
        Object* child = root.CreateChild(l.name);
        child->transform.localPosition = Vec3(l.position, 0);
        child->transform.localEulerAngles.z = l.degrees;
        auto* r = child->AddComponent<SpriteRenderer>();
        r->size = l.size;
        switch (static_cast<FigurePart>(i)) {
        case FigurePart::Legs:
            r->sprite = body("Legs");
            break;
        case FigurePart::Body:
            r->sprite = body("Body");
            break;
        case FigurePart::Ears:
            r->sprite = body("Ears");
            break;
        case FigurePart::Head:
            r->sprite = body("Head");
            break;
        case FigurePart::Hair:
            r->sprite = body("Hair");
            break;
        case FigurePart::Eyebrows:
            r->sprite = body("Eyebrows");
            break;
        case FigurePart::Eyes:
            r->sprite = body("Eyes");
            break;
        case FigurePart::Mouth:
            r->sprite = body("Mouth");
            break;
        // Equipment gets its sprites from SetLook below. Beard, earrings, mask and glasses are
        // given none here.
        default:
            break;
        }
    }
    auto* rig = root.AddComponent<FigureRig>();
    root.AddComponent<Animator>();
    // The children exist by now, so the binding finds them. It has to precede SetLook and
    // ApplySorting, which reach the renderers through Part.
    rig->Bind();
    rig->expressions.push_back({"Default", body("Eyes"), body("Eyebrows"), body("Mouth")});
    rig->SetLook(look);
    rig->ApplySorting();
    return rig;
}

void FigureRig::RegisterTemplate(std::string name, const FigureLook& look) {
    auto [atlas, model] = Split(name);
    std::string path = "Characters/" + name;
    // Registering a path again replaces its stored look. TemplateLook can then answer from this
    // map without building a figure.
    TemplateLooks()[path] = look;
    // The builder runs after this function has returned, so it holds its own copies of the atlas,
    // model and look.
    Templates::Register(
        path, [atlas = atlas, model = model, look](Object& root) { Build(root, atlas, model, look); });
}

FigureLook FigureRig::ItemLook(std::string_view name, WeaponKind kind) {
    auto [atlas, model] = Split(name);
    const Sprite* s = Sprites::Load(atlas, model);
    FigureLook look;
    // A single item sprite fills the helmet, cape, primary weapon and all three armour slots, so a
    // caller can read whichever slot suits the item. The secondary weapon is not set.
    look.helmet = look.cape = look.primaryWeapon = s;
    look.armour = {s, s, s};
    look.weaponKind = kind;
    return look;
}

void FigureRig::RegisterItemTemplate(std::string name, WeaponKind kind) {
    // The look has to be made first, since the next line moves the name away. This also loads the
    // item's sprite at registration, not at the first build.
    FigureLook look = ItemLook(name, kind);
    RegisterTemplate(std::move(name), look);
}

// Takes the full path with its "Characters/" prefix, as RegisterTemplate stores it, and throws for
// an unknown one. Map entries do not move when others are added, so the reference stays valid
// across later registrations, though registering the same path again changes what it shows.
const FigureLook& FigureRig::TemplateLook(std::string_view path) {
    auto& looks = TemplateLooks();
    auto it = looks.find(path);
    if (it == looks.end()) throw ResourceError("no figure template \"" + std::string(path) + "\"");
    return it->second;
}

} // namespace engine
