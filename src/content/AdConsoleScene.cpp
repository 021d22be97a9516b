/*
 * Builds the ad test console, a screen of buttons that call the ad demo's operations above a panel
 * of live network status. The status has two sources: the ad registry, asked anew on each update,
 * and a log sink that notes what each network last said. Both sides meet in one shared record,
 * keyed by a short network tag. WatchAdNetworkLog has to run before the networks initialise, since
 * lines logged earlier are not seen; BuildAdConsoleScene can run at a later time and still show
 * what was gathered.
 */
#include "content/AdConsoleScene.h"

#include <map>

#include "ads/TessaroAds.h"
#include "ads/adapters/AdNetworkBase.h"
#include "ads/console/Demo.h"
#include "content/ui/UiBuilder.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "shell/LoadSceneUtility.h"

namespace mh::content {

namespace {
using namespace palette;

// Short network tag of an adapter's qualified name ("TessaroStudio.AdmobAdsController" -> "admob").
std::string Tag(const std::string& qualified) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII text.
  std::string lower;
  for (char c : qualified) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The first name found in this order wins. Text that names none of the three comes back whole in
  // lower case, so a caller that wants a network must compare the result, as the log sink does.
  for (const char* t : {"admob", "unity", "applovin"})
    if (lower.find(t) != std::string::npos) return t;
  return lower;
}

// What each network last said and whether its initialisation was started, from the app's
// start on (the console opens long after the networks were initialised).
struct NetworkLog {
  std::map<std::string, std::string> last;
  std::map<std::string, bool> initialised;
  int sink = 0;
};
NetworkLog& Watched() {
  // Created on first use and kept until the program ends, so the sink and the scene share it
  // whichever comes first.
  static NetworkLog log;
  return log;
}

class AdConsoleStatus : public Component {
 public:
  Ref<Text> text;
  void Update() override {
    // Both are looked up afresh each time, and the update does nothing while the label or the ads
    // object is missing.
    auto* t = text.get();
    auto* ads = TessaroStudio::TessaroAds::Instance();
    if (!t || !ads) return;
    std::string out = "Mechanism: " + TessaroStudio::ToString(ads->adShowMechanism) +
                      (ads->stopShowingAds ? "   (ads removed)" : "") + "\n";
    for (auto& net : ads->registry()) {
      std::string name = net->QualifiedName();
      std::string tag = Tag(name);
      // An adapter that throws when asked shows "-", so one failing network does not stop the
      // report on the others.
      auto loaded = [&](auto fn) {
        try {
          return fn() ? "yes" : "no";
        } catch (...) {
          return "-";
        }
      };
      auto& watched = Watched();
      // Indexing adds a false entry for a tag not seen yet, which reads correctly as not
      // initialised.
      out += name + (watched.initialised[tag] ? "  [initialised]" : "  [not initialised]") + "\n";
      out += "  interstitial " + std::string(loaded([&] { return net->IsInterstitialLoaded(); })) + ", rewarded " +
             loaded([&] { return net->IsRewardedVideoLoaded(); }) + ", app-open " +
             loaded([&] { return net->IsAppOpenAdLoaded(); }) + "\n";
      out += "  retries: banner " + std::to_string(net->bannerRecheckCounter) + ", inter " +
             std::to_string(net->interRecheckCounter) + ", rewarded " + std::to_string(net->rewardedRecheckCounter) +
             ", app-open " + std::to_string(net->appOpenRecheckCounter) + ", mrec " +
             std::to_string(net->mrecRecheckCounter) + "\n";
      // Asks count first, so a silent network shows "-" and gets no blank entry. Messages are cut
      // to 60 characters to keep them short on the panel.
      out += "  last: " + (watched.last.count(tag) ? watched.last[tag].substr(0, 60) : std::string("-")) + "\n";
    }
    t->text = out;
  }
};
}  // namespace

void WatchAdNetworkLog() {
  auto& log = Watched();
  // The stored id doubles as the mark that watching has begun, so a second call adds no second
  // sink.
  if (log.sink) return;
  log.sink = Log::AddSink([](const LogLine& line) {
    auto& w = Watched();
    std::string tag = Tag(line.text);
    // Lines that name no known network are dropped here, which keeps the record to three entries
    // at most.
    if (tag == "admob" || tag == "unity" || tag == "applovin") w.last[tag] = line.text;
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    // The wording must stay the same as that of the line logged at initialisation.
    if (line.text.rfind("Initializing Network: ", 0) == 0) w.initialised[tag] = true;
  });
}

void BuildAdConsoleScene(World& world) {
  GameObject* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<Camera>()->orthographicSize = 9.6f;
  camObj->transform.SetLocalPosition({0, 0, -12});

  GameObject* canvas = Canvas(world, "AdConsoleUI", 0);
  Panel(*canvas, "Backdrop", {540, 960}, {1080, 1920}, Color::Hex(0x2D3436));
  Label(*canvas, "Title", {540, 1840}, {1000, 90}, "Ad console", 64, kTextLight, true);
  auto* demo = canvas->AddComponent<TessaroStudio::Demo>();

  Image* field = Panel(*canvas, kConsoleInput, {300, 1720}, {480, 100}, kPanel, 20);
  auto* input = field->gameObject().AddComponent<InputField>();
  input->text = "1";
  Text* fieldText = Label(field->gameObject(), "Text", {0, 0}, {440, 80}, "1", 44, kTextDark, true);
  // The listener holds a Ref and tests it, so a change that arrives after the label is destroyed
  // is ignored.
  Ref<Text> ft(fieldText);
  input->onValueChanged.AddListener([ft](const std::string& s) {
    if (ft) ft->text = s;
  });
  demo->sceneIndexInput = input;

  Image* drop = Panel(*canvas, kConsoleMechanism, {790, 1720}, {460, 100}, kSecondary, 20);
  auto* dropdown = drop->gameObject().AddComponent<Dropdown>();
  // The listener below gets an index into this list, and the label starts with the first entry's
  // name; keep the two in step.
  dropdown->options = {"Priority", "RoundRobin"};
  Text* dropText = Label(drop->gameObject(), "Text", {0, 0}, {440, 80}, "Priority", 40, kTextLight, true);
  Ref<Text> dt(dropText);
  Ref<Dropdown> dref(dropdown);
  dropdown->onValueChanged.AddListener([dt, dref](int v) {
    if (dt && dref) dt->text = dref->options[static_cast<std::size_t>(v)];
  });
  demo->adShowMechanismDropdown = dropdown;

  using Op = void (TessaroStudio::Demo::*)();
  struct Entry {
    const char* name;
    Op op;
  };
  // Each name serves as both the button's object name and its caption, so renaming an entry also
  // changes what a script's "press" must say.
  const Entry ops[] = {{"ShowBanner", &TessaroStudio::Demo::ShowBanner},
                       {"HideBanner", &TessaroStudio::Demo::HideBanner},
                       {"DestroyBanner", &TessaroStudio::Demo::DestroyBanner},
                       {"ShowInterstitial", &TessaroStudio::Demo::ShowInterstitial},
                       {"LoadRewarded", &TessaroStudio::Demo::LoadRewarded},
                       {"ShowRewarded", &TessaroStudio::Demo::ShowRewarded},
                       {"ShowAppOpen", &TessaroStudio::Demo::ShowAppOpen},
                       {"ShowMREC", &TessaroStudio::Demo::ShowMREC},
                       {"HideMREC", &TessaroStudio::Demo::HideMREC},
                       {"DestroyMREC", &TessaroStudio::Demo::DestroyMREC},
                       {"LoadScene", &TessaroStudio::Demo::LoadScene}};
  Ref<TessaroStudio::Demo> d(demo);
  // Fills two columns row by row, 110 pixels apart: entry 0 lands at (290, 1590), entry 1 at (790,
  // 1590) and entry 10 at (290, 1040). With eleven entries the right half of the last row stays
  // free.
  for (std::size_t i = 0; i < std::size(ops); ++i) {
    float x = i % 2 == 0 ? 290 : 790;
    float y = 1590 - static_cast<float>(i / 2) * 110;
    Op op = ops[i].op;
    MakeButton(*canvas, ops[i].name, {x, y}, {470, 90}, kPrimary, ops[i].name, 36)->onClick.AddListener([d, op] {
      // The button may outlive the demo component, so the pointer is checked before the member
      // function is called through it.
      if (auto* p = d.get()) (p->*op)();
    });
  }
  // Takes the free place beside the eleventh button, at y 1040. A twelfth operation would land on
  // the same spot, so this button would have to move down.
  MakeButton(*canvas, "BackToHub", {790, 1590 - 5 * 110}, {470, 90}, kDanger, "Back to hub", 36)
      ->onClick.AddListener([] { LoadSceneUtility::LoadScene(LoadSceneUtility::MainMenu); });

  Image* statusPanel = Panel(*canvas, "StatusPanel", {540, 540}, {1020, 720}, Color{1, 1, 1, 0.08f}, 24);
  // The label is made empty and handed to the component, which fills it on its first update.
  auto* status = statusPanel->gameObject().AddComponent<AdConsoleStatus>();
  status->text = Label(statusPanel->gameObject(), kConsoleStatus, {0, 0}, {980, 680}, "", 26, kTextLight, false,
                       TextAnchor::UpperLeft);
}

}  // namespace mh::content
