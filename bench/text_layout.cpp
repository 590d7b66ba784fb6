// Laying out the texts of a hand of ten cards in each language, as the card faces do at their
// text box width, with the headless metrics (the window's faces measure through the same layout).
#include <benchmark/benchmark.h>

#include <array>

#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

using Hand = std::array<const char*, 10>;

// The three hands hold the same ten cards in the same order, so one position is the same card in
// every language. Each needs all ten entries: a missing one compiles as a null pointer, which
// LayoutHand would pass on to LayoutText.
const Hand kKorean = {
    "적 하나에게 [888BEC]6[-]의 피해를 줍니다.",
    "방어도를 [888BEC]5[-] 얻습니다.",
    "적 전체에게 [888BEC]4[-]의 피해를 주고 [FFE64B]출혈[-]을 [888BEC]2[-] 부여합니다.",
    "체력을 [888BEC]5[-] 회복합니다(최대 20%).\n카드를 [888BEC]1[-]장 뽑습니다.",
    "[FFE64B]「불꽃의 검」[-]을 손으로 가져옵니다. 이 카드는 사용 후 [FFE64B]봉인[-]됩니다.",
    "이번 턴에 사용하는 공격 카드의 피해가 [888BEC]50%[-] 증가합니다.",
    "턴 종료 시 방어도를 잃지 않습니다.",
    "카드를 [888BEC]2[-]장 뽑고 [888BEC]1[-]장을 버립니다.",
    "마나를 [888BEC]1[-] 얻습니다. [FFE64B]소멸[-].",
    "적 하나에게 [888BEC]12[-]의 피해를 줍니다. 대상이 [FFE64B]취약[-] 상태라면 [888BEC]2[-]번 줍니다.",
};

// The amount of markup is not equal between hands: the tenth card has two tagged spans here and in
// Japanese but three in Korean, where the repeat count is tagged too.
const Hand kEnglish = {
    "Deal [888BEC]6[-] damage to an enemy.",
    "Gain [888BEC]5[-] armour.",
    "Deal [888BEC]4[-] damage to all enemies and apply [888BEC]2[-] [FFE64B]Bleed[-].",
    "Heal [888BEC]5[-] HP (up to 20%).\nDraw [888BEC]1[-] card.",
    "Put a [FFE64B]\"Flame Sword\"[-] into your hand. This card is [FFE64B]Sealed[-] after use.",
    "Attack cards you play this turn deal [888BEC]50%[-] more damage.",
    "Keep your armour at the end of your turn.",
    "Draw [888BEC]2[-] cards, then discard [888BEC]1[-] card.",
    "Gain [888BEC]1[-] mana. [FFE64B]Vanish[-].",
    "Deal [888BEC]12[-] damage to an enemy. If it is [FFE64B]Vulnerable[-], deal it twice.",
};

// These texts hold no spaces, so a line can only be broken between characters, not at word gaps as
// in the other two hands.
const Hand kJapanese = {
    "敵1体に[888BEC]6[-]ダメージを与える。",
    "アーマーを[888BEC]5[-]得る。",
    "敵全体に[888BEC]4[-]ダメージを与え、[FFE64B]出血[-]を[888BEC]2[-]付与する。",
    "HPを[888BEC]5[-]回復する（最大20％）。\nカードを[888BEC]1[-]枚引く。",
    "[FFE64B]「炎の剣」[-]を手札に加える。このカードは使用後に[FFE64B]封印[-]される。",
    "このターンに使う攻撃カードのダメージが[888BEC]50％[-]増加する。",
    "ターン終了時、アーマーを失わない。",
    "カードを[888BEC]2[-]枚引き、[888BEC]1[-]枚捨てる。",
    "マナを[888BEC]1[-]得る。[FFE64B]消滅[-]。",
    "敵1体に[888BEC]12[-]ダメージを与える。対象が[FFE64B]脆弱[-]なら2回与える。",
};

// One iteration lays out all ten texts, so the reported time is for a hand; a tenth of it is the
// mean for a card. The options keep a pointer to the font, which therefore has to outlive the
// loop. Passing the address of the lines to DoNotOptimize stops the compiler from dropping a
// layout whose result is not read.
void LayoutHand(benchmark::State& state, const Hand& hand) {
    const FixedFont font;
    TextLayoutOptions options;
    options.font = &font;
    options.fontSize = 20;
    options.maxWidth = 160;
    TextLayout out;
    for (auto _ : state) {
        for (const char* text : hand) {
            LayoutText(text, options, out);
            benchmark::DoNotOptimize(out.lines.data());
        }
    }
}

void BM_LayoutHandKorean(benchmark::State& state) {
    LayoutHand(state, kKorean);
}
void BM_LayoutHandEnglish(benchmark::State& state) {
    LayoutHand(state, kEnglish);
}
void BM_LayoutHandJapanese(benchmark::State& state) {
    LayoutHand(state, kJapanese);
}
BENCHMARK(BM_LayoutHandKorean);
BENCHMARK(BM_LayoutHandEnglish);
BENCHMARK(BM_LayoutHandJapanese);

} // namespace

BENCHMARK_MAIN();
