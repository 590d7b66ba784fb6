// The data holder: one build in a fixed order, errors that stop start-up, and a reset for tests.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"

namespace {

class HolderTest : public ::testing::Test {
protected:
    void Use(const std::string& folder) {
        engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/" + folder);
        DataManager::Reset();
    }
    void TearDown() override {
        DataManager::Reset();
        engine::Resources::ResetRoot();
    }
    static std::string BuildError() {
        try {
            DataManager::Build();
        } catch (const DataError& e) {
            return e.what();
        }
        return "(built)";
    }
};

} // namespace

TEST_F(HolderTest, BuildsOnFirstTouchAndOnlyOnce) {
    Use("holder");
    EXPECT_FALSE(DataManager::IsBuilt());
    EXPECT_EQ(DataManager::systemConst().GetConst("DefaultMana"), 3);
    EXPECT_TRUE(DataManager::IsBuilt());
    const CardData_Manager* cards = &DataManager::CardData_Manager();
    DataManager::Build();
    EXPECT_EQ(&DataManager::CardData_Manager(), cards);
    EXPECT_EQ(DataManager::StartCardData_Manager().startCardDataList.at(0).cardIndexList.size(), 2u);
    EXPECT_EQ(DataManager::PlayerFile, "PlayerData");
    EXPECT_EQ(DataManager::SettingFile, "SettingData");
    EXPECT_EQ(DataManager::CommonFile, "CommonData");
}

TEST_F(HolderTest, GetConstOfAnAbsentNameFails) {
    Use("holder");
    EXPECT_EQ(DataManager::systemConst().GetConst("CritPercent"), 30);
    EXPECT_THROW(DataManager::systemConst().GetConst("NoSuchConstant"), DataError);
}

TEST_F(HolderTest, BuildErrorsNameTheTableRowColumnAndCellAndAreLogged) {
    struct Case {
        const char* folder;
        const char* message;
    } cases[] = {
        {"holder_errors/bad_cell",
         "Table \"System_Const\", row 2 (line 3), column \"Value\": cell \"five\" is not a 32-bit integer"},
        {"holder_errors/repeated_name", "Table \"System_Const\", row 2 (line 3), column \"Name\": cell "
                                        "\"DefaultMana\" is a name that appears twice"},
        // Constants and strings load; the card table stops the build.
        {"holder_errors/bad_card",
         "Table \"Card\", row 1 (line 2), column \"ISSEAL\": cell \"maybe\" is not true or false"},
        {"holder_errors/no_such_folder",
         "Table \"System_Const\": missing resource \"Datas/System_Const_CSV.csv\""},
    };
    engine::Log::SetEcho(false);
    for (const auto& c : cases) {
        Use(c.folder);
        engine::LogCapture log;
        std::string message = BuildError();
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_TRUE(log.Contains(c.message)) << c.folder;
        EXPECT_FALSE(DataManager::IsBuilt());
    }
    engine::Log::SetEcho(true);
}

TEST_F(HolderTest, AFailedHolderStaysUnusableUntilReset) {
    engine::Log::SetEcho(false);
    Use("holder_errors/bad_cell");
    std::string first = BuildError();
    // Even with good tables in place, the failure stands until Reset.
    engine::Resources::SetRoot(std::string(KELM_FIXTURE_DIR) + "/holder");
    EXPECT_EQ(BuildError(), first);
    EXPECT_THROW(DataManager::CardData_Manager(), DataError);
    engine::Log::SetEcho(true);
    DataManager::Reset();
    EXPECT_EQ(BuildError(), "(built)");
}
