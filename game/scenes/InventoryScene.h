#pragma once
// The "Inventory" scene laid over the main scene, and its item view.
#include <string_view>

struct InventoryScene {
    static constexpr std::string_view Name = "Inventory";
    static constexpr std::string_view EquipItemTemplate = "UI/Inventory/EquipItem";

    // UI rows of its captions.
    struct Texts {
        static constexpr int Title = 220;
        static constexpr int PutOn = 221;
        static constexpr int TakeOff = 222;
        static constexpr int NoItem = 223;
        static constexpr int Close = 215;
    };

    static void Register();
};
