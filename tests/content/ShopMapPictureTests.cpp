// The shop screen and the level's map as the real content builds them, from a fresh boot with the
// wall clock fixed: the shop's buttons, and both screens through the off-screen picture.
#include <chrono>
#include <string>

#include "content/ui/ShopScreen.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/view/FrameRenderer.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/shell/map/MapController.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using namespace std::chrono_literals;
using Game::Scripts::IAPOffer;
using Game::Scripts::IAPShop;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the screen

class ShopMapPicture : public BootedGame {
protected:
    // As a fixture member it exists before the test's Boot and outlives it, since the Boot is a
    // local of the test body.
    engine::FrameRenderer renderer;

    // In the level, with the wall clock fixed.
    static void EnterAtNoon(Boot& boot) {
        // Entering comes first, so the clock is pinned only once the level is reached. From then
        // on Now() is a known value that cooldown texts can be compared with exactly.
        Enter(boot);
        engine::Clock::SetLocalOffset(0min);
        // 1798286400 is 20813.5 days of 86400 seconds, hence noon UTC, and with the zero offset
        // noon local time too.
        engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1798286400)));
    }
    // Fills the live remote table, so call it before the shop is opened, as an empty table keeps
    // the shop shut. With cost_type 1 the cost is paid in diamonds; with cost_type 0 it is the
    // hours of cooldown, so the free diamonds' cost of 4 gives 04:00:00 after a claim.
    static void SetOffers() {
        auto& offers = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers;
        auto set = [&](std::string_view key, const char* json) {
            offers.Set(std::string(key), engine::Json::parse(json).get<ZorvStudio::RemoteConfigs::OfferRemoteItem>());
        };
        set(Game::Content::Ui::kMoneyPackOffer,
            R"({"cost":20,"cost_type":1,"value":12300,"value_type":0,"offer_level":1})");
        set(Game::Content::Ui::kBigMoneyPackOffer,
            R"({"cost":60,"cost_type":1,"value":50000,"value_type":0,"offer_level":2})");
        set(Game::Content::Ui::kFreeDiamondOffer,
            R"({"cost":4,"cost_type":0,"value":5,"value_type":1,"offer_level":1})");
        set(Game::Content::Ui::kFreeTicketOffer,
            R"({"cost":6,"cost_type":0,"value":2,"value_type":3,"offer_level":1})");
        set(Game::Content::Ui::kTicketPackOffer,
            R"({"cost":15,"cost_type":1,"value":3,"value_type":3,"offer_level":1})");
    }
    // Gives the first offer with this key, skipping empty slots, or null if there is none.
    static IAPOffer* Offer(IAPShop& shop, std::string_view key) {
        for (const auto& offer : shop.iapOffers)
            if (offer && offer->offerKey == key) return offer.Get();
        return nullptr;
    }
    // The label is drawn: showing another text changes pixels, and only inside the label.
    void ExpectDrawnText(engine::TextMeshProUGUI& label, const engine::Picture& shown) {
        // A copy, because the label's own text is replaced on the next line and has to be put
        // back.
        const std::string text = label.text();
        label.SetText(text + "8");
        const engine::Picture other = renderer.Render(kWidth, kHeight);
        // Restored before the box is measured, so that the box belongs to the text in `shown`. No
        // frame may run between the two renders, or an animation elsewhere would count as a change
        // outside the label.
        label.SetText(text);
        const PictureBox box = BoxOf(label, shown);
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (shown.At(x, y) == other.At(x, y)) continue;
                // Two pixels of slack on each side take in the soft edges of glyphs: a box
                // starting at column 100 accepts changes from column 98.
                const bool in = x >= box.left - 2 && x <= box.right + 2 && y >= box.top - 2 && y <= box.bottom + 2;
                ++(in ? inside : outside);
            }
        EXPECT_GT(inside, 10) << "\"" << text << "\" is not drawn";
        EXPECT_EQ(outside, 0) << "\"" << text << "\"";
    }
    // White fails this test on green and blue, so an affordable price counts no pixels.
    static bool Red(engine::Rgba8 p) { return p.r > 180 && p.g < 90 && p.b < 90; }
};

TEST_F(ShopMapPicture, TheOpenShopShowsTheWalletThePricesAndTheCooldown) {
    Boot boot(folder);
    EnterAtNoon(boot);
    SetOffers();
    auto* prefs = Game::Scripts::Managers::PersistManager::Instance();
    // The money hint is marked as shown and a claim is on record, unlike the next test, where a
    // count of zero brings up the diamond hint.
    prefs->SetIsShopMoneyTutorialShowed(true);
    prefs->SetClaimedFreeDiamondCount(1);
    // The countdown shows hours within a day: 29 h 5 min 3 s is expected as 05:05:03, since 29 -
    // 24 = 5. The pinned clock keeps it there through the 90 frames.
    prefs->SetNextFreeDiamondDate(engine::Clock::Now() + 29h + 5min + 3s);
    // Earning the difference sets an exact balance whatever the boot left in the wallet. Ten
    // diamonds fall short of the money pack's 20, which makes its price red.
    IdleInventory::EarnMoney(12300 - IdleInventory::TotalMoney(), nullptr);
    IdleInventory::EarnMoney(10 - IdleInventory::TotalDiamond(),
                             IdleInventory::GetCurrencyByType(CurrencyType::Diamond));
    IAPShop* shop = Game::Scripts::MenuManager::Instance()->iapShop();
    ASSERT_NE(shop, nullptr);
    engine::GameObject* shopButton = engine::GameObject::Find("ShopButton");
    shopButton->GetComponent<engine::Button>()->onClick.Raise();
    boot.Run(90);  // faded in and scrolled to the top
    ASSERT_TRUE(shop->IsShopOpen());
    EXPECT_FALSE(shopButton->activeSelf());

    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    engine::TextMeshProUGUI* money = shop->moneyUI->text.Get();
    EXPECT_EQ(money->text(), "12.3K");
    ExpectDrawnText(*money, picture);

    IAPOffer* pack = Offer(*shop, Game::Content::Ui::kMoneyPackOffer);
    ASSERT_NE(pack, nullptr);
    engine::TextMeshProUGUI* price = pack->offerGroups[0].costText.Get();
    EXPECT_EQ(price->text(), "20");
    EXPECT_GT(CountIn(picture, BoxOf(*price, picture), Red), 15) << "the price of a pack too dear has no red pixels";

    IAPOffer* free = Offer(*shop, Game::Content::Ui::kFreeDiamondOffer);
    ASSERT_NE(free, nullptr);
    engine::TextMeshProUGUI* countdown = free->offerGroups[1].valueText.Get();
    EXPECT_EQ(countdown->text(), "05:05:03");
    ExpectDrawnText(*countdown, picture);

    // Affordable now: the price turns white.
    IdleInventory::EarnMoney(10, IdleInventory::GetCurrencyByType(CurrencyType::Diamond));
    // Ten more diamonds make 20, exactly the price, so equality counts as affordable. No frame is
    // run in between: the colour has to follow the wallet change itself.
    const engine::Picture affordable = renderer.Render(kWidth, kHeight);
    EXPECT_EQ(CountIn(affordable, BoxOf(*price, affordable), Red), 0);
    EXPECT_GT(Bright(affordable, BoxOf(*price, affordable)), 15);
}

TEST_F(ShopMapPicture, TheShopsButtonsClaimBuyAndCloseThroughTheRealScreen) {
    Boot boot(folder);
    EnterAtNoon(boot);
    SetOffers();
    IAPShop* shop = Game::Scripts::MenuManager::Instance()->iapShop();
    ASSERT_NE(shop, nullptr);
    auto* prefs = Game::Scripts::Managers::PersistManager::Instance();
    // A next date equal to now makes the free offer claimable at once.
    prefs->SetNextFreeDiamondDate(engine::Clock::Now());
    engine::GameObject* shopButton = engine::GameObject::Find("ShopButton");
    shopButton->GetComponent<engine::Button>()->onClick.Raise();
    boot.Run(90);
    ASSERT_TRUE(shop->IsShopOpen());
    EXPECT_EQ(shop->tutorialType, Game::Scripts::ShopTutorialType::Diamond);  // never claimed: the hint
    EXPECT_TRUE(shop->claimHandController->gameObject()->activeInHierarchy());

    IAPOffer* free = Offer(*shop, Game::Content::Ui::kFreeDiamondOffer);
    const int diamonds = IdleInventory::TotalDiamond();
    free->offerGroups[1].button->onClick.Raise();
    // The claim is counted and the cooldown started within the click, whereas the diamonds are
    // checked only after their flight.
    EXPECT_EQ(prefs->claimedFreeDiamondCount(), 1);
    EXPECT_EQ(free->offerGroups[1].valueText->text(), "04:00:00");
    EXPECT_FALSE(shop->claimHandController->gameObject()->activeInHierarchy());
    boot.Run(120);  // the diamonds fly to the shop's counter
    EXPECT_EQ(IdleInventory::TotalDiamond(), diamonds + 5);
    EXPECT_EQ(shop->diamondUI->text->text(), std::to_string(diamonds + 5));

    // Brought to exactly 20, the pack's price, so the purchase must leave 0. The cost is gone
    // before the next frame; the 12300 money is checked 120 frames later.
    IdleInventory::EarnMoney(20 - IdleInventory::TotalDiamond(),
                             IdleInventory::GetCurrencyByType(CurrencyType::Diamond));
    const int money = IdleInventory::TotalMoney();
    Offer(*shop, Game::Content::Ui::kMoneyPackOffer)->offerGroups[0].button->onClick.Raise();
    EXPECT_EQ(IdleInventory::TotalDiamond(), 0);
    boot.Run(120);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + 12300);

    shop->panel->transform()->Find("ShopClose")->gameObject()->GetComponent<engine::Button>()->onClick.Raise();
    boot.Run(45);
    EXPECT_FALSE(shop->IsShopOpen());
    EXPECT_TRUE(shopButton->activeSelf());
    // The visit counts as one without a purchase although a pack was bought with diamonds and the
    // free offer claimed.
    EXPECT_EQ(prefs->shopClosedWithoutPurchasingCount(), 1);
}

TEST_F(ShopMapPicture, TheAreaPopupShowsTheLevelsProgressOnTheMap) {
    Boot boot(folder);
    EnterAtNoon(boot);
    auto* map = engine::FindObjectOfType<Game::Scripts::MapController>();
    ASSERT_NE(map, nullptr);
    // The map reads 54 of 120 points (54 + 46 and a fifth on top).
    engine::GameObject* holder = engine::GameObject::Create("TestPoints");
    // The holder and each building stay inactive until their fields and list are filled, so
    // whatever runs on activation finds them complete.
    holder->SetActive(false);
    auto* points = holder->AddComponent<Game::Scripts::BuildingManager>();
    // Only map_a is unlocked, so its 54 points are the progress, while map_b's 46 count towards
    // the total alone: 54 / ((54 + 46) * 1.2) = 0.45.
    for (auto [id, value, unlocked] : {std::tuple{"map_a", 54, true}, std::tuple{"map_b", 46, false}}) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->SetActive(false);
        go->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        auto* building = go->AddComponent<Game::Scripts::Building>();
        building->buildingItem = std::make_shared<ZorvStudio::ArcadeIdleSystem::BuildingItem>();
        building->buildingItem->id = id;
        building->buildingItem->levelPoint = value;
        building->isUnlocked = unlocked;
        go->SetActive(true);
        points->buildings.emplace_back(building);
    }
    holder->SetActive(true);
    boot.Run(1);
    // Swapped in before the map is opened, so that the ratio comes from these two buildings and
    // not from the level's own.
    map->buildingManager = points;

    map->openerButton->onClick.Raise();
    boot.Run(150);
    ASSERT_TRUE(map->panel->activeInHierarchy());
    map->buttonPopupGroups[0].openerButton->onClick.Raise();
    boot.Run(45);  // the popup's scale-in
    EXPECT_EQ(map->ratioText->text(), "45 / 100");
    EXPECT_FLOAT_EQ(map->fillImage->fillAmount(), 0.45f);

    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    ExpectDrawnText(*map->ratioText, picture);
    // Along a row near the bar's bottom, clear of the text, the fill spans 45 % of the track.
    const PictureBox track =
        BoxOf(*map->fillImage->transform()->parent()->gameObject()->GetComponent<engine::Image>(), picture);
    const engine::Rgba8 fillColour = engine::Picture::ToRgba8(map->fillImage->color());
    // Rows grow downwards, so this lies an eighth of the height above the bottom edge: 5 rows up
    // in a track 40 high.
    const int row = track.bottom - (track.bottom - track.top) / 8;
    int filled = 0;
    for (int x = track.left; x < track.right; ++x) filled += picture.At(x, row) == fillColour ? 1 : 0;
    // The tolerance is one hundredth of the track: at 200 columns, 88 to 92 may be filled. Only
    // pixels of exactly the fill colour are counted, so blended edge columns are left out.
    EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(track.right - track.left), 0.45f, 0.01f);
}

}  // namespace
