#pragma once
// A character figure made of layered sprite parts: a body and face, and what it wears (helmet,
// armour set, cape) and holds (primary and secondary melee weapon, one-handed, two-handed or
// paired). Dressing copies sprites between figures; sprites are shared objects, so "is this the
// default sword" is a pointer comparison.
//
// Templates: RegisterTemplate("Players/Knight", look) makes "Characters/Players/Knight" a
// template whose figure wears `look`; TemplateLook reads that look without making a figure.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Sprite;
class SpriteRenderer;

enum class WeaponKind { OneHanded, TwoHanded, Paired };

struct ArmourSet {
    const Sprite* body = nullptr;
    const Sprite* arms = nullptr;
    const Sprite* legs = nullptr;
    bool operator==(const ArmourSet&) const = default;
};

struct FigureLook {
    const Sprite* helmet = nullptr;
    ArmourSet armour;
    const Sprite* cape = nullptr;
    const Sprite* primaryWeapon = nullptr;
    const Sprite* secondaryWeapon = nullptr;
    WeaponKind weaponKind = WeaponKind::OneHanded;
    bool operator==(const FigureLook&) const = default;
};

// A set of face sprites the figure can switch to; the first is its usual face.
struct FigureExpression {
    std::string name;
    const Sprite* eyes = nullptr;
    const Sprite* eyebrows = nullptr;
    const Sprite* mouth = nullptr;
};

// Back to front: the drawing order of the parts at step 1.
enum class FigurePart {
    SecondaryWeapon,
    Cape,
    Legs,
    ArmourLegs,
    Body,
    ArmourBody,
    ArmourArms,
    Ears,
    Head,
    Hair,
    Eyebrows,
    Eyes,
    Mouth,
    Beard,
    Earrings,
    Mask,
    Glasses,
    Helmet,
    PrimaryWeapon,
    Count
};
constexpr int kFigurePartCount = static_cast<int>(FigurePart::Count);
std::string_view FigurePartName(FigurePart part);

class FigureRig : public Component {
public:
    // Dressing.
    void EquipHelmet(const Sprite* helmet);
    void EquipArmour(const ArmourSet& armour);
    void EquipCape(const Sprite* cape);
    // One weapon in the main hand; the secondary stays as it is (ClearSecondaryWeapon drops it).
    void EquipMeleeWeapon(const Sprite* weapon, bool twoHanded);
    void EquipPairedMeleeWeapons(const Sprite* primary, const Sprite* secondary);
    void ClearSecondaryWeapon();

    const FigureLook& Look() const { return look_; }
    void SetLook(const FigureLook& look);
    const Sprite* Helmet() const { return look_.helmet; }
    const ArmourSet& Armour() const { return look_.armour; }
    const Sprite* Cape() const { return look_.cape; }
    const Sprite* PrimaryWeapon() const { return look_.primaryWeapon; }
    const Sprite* SecondaryWeapon() const { return look_.secondaryWeapon; }
    WeaponKind Kind() const { return look_.weaponKind; }

    // Shows or hides the worn helmet, armour and cape (the body stays).
    void SetArmourShown(bool shown);
    bool ArmourShown() const { return armourShown_; }

    std::vector<FigureExpression> expressions;

    // Sorting: part i (back to front) gets order offset + i * step. Apply writes them to the parts.
    int sortingOffset = 0;
    int sortingStep = 1;
    void ApplySorting();

    // The renderer of a part (nullptr when the figure has no such part).
    SpriteRenderer* Part(FigurePart part) const;

    // Takes another figure's look, face and armour state: a copy of a figure.
    void CopyFrom(const FigureRig& other);

    // Builds the parts of a placeholder figure under root: body sprites from `atlas` named
    // "<model>_Head" and so on, wearing `look`.
    static FigureRig* Build(class Object& root, std::string_view atlas, std::string_view model,
                            const FigureLook& look);

    // Figure templates under "Characters/". `name` is "<folder>/<model>".
    static void RegisterTemplate(std::string name, const FigureLook& look);
    // The look an equipment item's template wears: every equipment part shows the item's own
    // sprite (atlas "Characters/<folder>", sprite <model>), so any slot can be copied from it;
    // `kind` says how its weapon is held.
    static FigureLook ItemLook(std::string_view name, WeaponKind kind = WeaponKind::OneHanded);
    static void RegisterItemTemplate(std::string name, WeaponKind kind = WeaponKind::OneHanded);
    // The look of a registered template, path "Characters/<folder>/<model>". Throws ResourceError
    // when no figure template has that path.
    static const FigureLook& TemplateLook(std::string_view path);

    void OnCreate() override;

private:
    void Refresh();
    void Bind();

    FigureLook look_;
    bool armourShown_ = true;
    std::array<Ref<SpriteRenderer>, kFigurePartCount> parts_{};
    bool bound_ = false;
};

} // namespace engine
