#include "platform/core/component.h"

#include "platform/core/published.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "sample_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace qk::test {

// Records what it is told and when it goes, in a log shared by a test.
class TWatcher : public TComponent {
  QK_CLASS(TWatcher, TComponent)
public:
  // log may be null, in which case nothing is written. Otherwise it must outlive the component,
  // because the destructor writes to it.
  TWatcher(TComponent* owner, std::vector<String>* log = nullptr)
      : TComponent(owner), FLog(log) {}
  ~TWatcher() override {
    // The name can still be read here because the TComponent part is destroyed only after this
    // body.
    if (FLog) FLog->push_back(u"free " + Name());
  }
  TComponent* Ref = nullptr;
  std::vector<String> Seen;  // "insert X"/"remove X" with X's class when it is a TWatcher

  void Watch(TComponent* other) {
    // Ref is a plain pointer that owns nothing. The registration on the next line brings the
    // notice that clears it before it can dangle.
    Ref = other;
    other->FreeNotification(this);
  }

protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    String what = operation == opInsert ? u"insert " : u"remove ";
    what += component->Name().empty() ? String(u"?") : component->Name();
    // The class is asked for at the moment of the notice, so the suffix shows that the component's
    // derived part was still in place.
    if (component->Is<TWatcher>()) what += u":TWatcher";
    Seen.push_back(what);
    // opRemove also comes when a component merely leaves its owner, so Ref is cleared then too,
    // although the component lives on.
    if (operation == opRemove && component == Ref) Ref = nullptr;
  }

private:
  std::vector<String>* FLog;
};

// Fails in its own constructor, after the component part joined the owner.
class TFailing : public TComponent {
  QK_CLASS(TFailing, TComponent)
public:
  // When the body throws, C++ destroys FData and then the TComponent part but does not run this
  // class's destructor. The base destructor therefore has to take the component out of its owner.
  explicit TFailing(TComponent* owner) : TComponent(owner), FData(new int[4]) {
    throw std::runtime_error("refused");
  }

private:
  std::unique_ptr<int[]> FData;
};

QK_IMPLEMENT_CLASS(TWatcher)
QK_IMPLEMENT_CLASS(TFailing)

namespace {

// The component joins its owner in the constructor while still unnamed, so a duplicate name is
// reported by SetName. With a null owner the caller must free the result.
TWatcher* Named(TComponent* owner, const char16_t* name, std::vector<String>* log = nullptr) {
  auto w = new TWatcher(owner, log);
  w->SetName(name);
  return w;
}

TEST(Ownership, OwnerFreesItsComponentsLastFirstAndDepthFirst) {
  std::vector<String> log;
  {
    auto form = std::unique_ptr<TWatcher>(Named(nullptr, u"Form", &log));
    auto panel = Named(form.get(), u"Panel", &log);
    Named(panel, u"Inner", &log);
    Named(form.get(), u"Button", &log);
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(panel->Owner(), form.get());
  }
  // Button was added after Panel, so it goes first. Inner goes before Panel's own line and Form
  // comes last, so owned components are freed before their owner's destructor body runs.
  EXPECT_EQ(log, (std::vector<String>{u"free Button", u"free Inner", u"free Panel", u"free Form"}));
}

TEST(Ownership, DeletingAnOwnedComponentTakesItOutOfItsOwner) {
  TWatcher form(nullptr);
  auto a = Named(&form, u"A");
  auto b = Named(&form, u"B");
  auto c = Named(&form, u"C");
  delete b;
  EXPECT_EQ(form.ComponentCount(), 2);
  EXPECT_EQ(form.Components(0), a);
  EXPECT_EQ(form.Components(1), c);
  // The gap left by B is closed, so C moves from index 2 to 1.
  EXPECT_EQ(c->ComponentIndex(), 1);
  EXPECT_EQ(form.FindComponent(u"B"), nullptr);
}

TEST(Ownership, AConstructorThatThrowsLeavesNothingBehind) {
  TWatcher form(nullptr);
  EXPECT_THROW(new TFailing(&form), std::runtime_error);
  EXPECT_EQ(form.ComponentCount(), 0);
}

TEST(Notifications, DestroyingAReferencedComponentClearsEveryReference) {
  // References inside one owner, across owners and from an unowned component.
  auto form1 = std::make_unique<TWatcher>(nullptr);
  auto form2 = std::make_unique<TWatcher>(nullptr);
  auto loose = std::make_unique<TWatcher>(nullptr);
  auto target = Named(form1.get(), u"Target");
  auto sibling = Named(form1.get(), u"Sibling");
  auto panel = Named(form2.get(), u"Panel");
  // deep belongs to another form and loose to no one, so only their registration with target can
  // reach them. sibling could be told both as a fellow component and as a watcher, yet it must get
  // a single notice.
  auto deep = Named(panel, u"Deep");
  sibling->Watch(target);
  deep->Watch(target);
  loose->Watch(target);
  EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));

  delete target;
  EXPECT_EQ(sibling->Ref, nullptr);
  EXPECT_EQ(deep->Ref, nullptr);
  EXPECT_EQ(loose->Ref, nullptr);
  // Each was told once, and saw the whole object, not just its component part.
  for (auto w : {sibling, deep, loose.get()}) {
    EXPECT_EQ(std::count(w->Seen.begin(), w->Seen.end(), u"remove Target:TWatcher"), 1)
        << U8(w->Name());
  }
  // The watchers no longer hold the target in their own notice lists.
  deep->Watch(sibling);
  // sibling is destroyed here by its owner and not directly, and deep in the other form must still
  // be told.
  delete form1.release();
  EXPECT_EQ(deep->Ref, nullptr);
}

TEST(Notifications, DestroyingTheWatcherFirstUnregistersIt) {
  auto target = std::make_unique<TWatcher>(nullptr);
  auto watcher = new TWatcher(nullptr);
  watcher->Watch(target.get());
  delete watcher;
  // The flag goes with the last registered watcher, so it shows that the list is empty again.
  EXPECT_FALSE(target->ComponentState().Contains(csFreeNotification));
  target.reset();  // would touch the freed watcher if it were still registered
}

TEST(Notifications, RemoveFreeNotificationStopsTheNotice) {
  auto target = std::make_unique<TWatcher>(nullptr);
  TWatcher watcher(nullptr);
  watcher.Watch(target.get());
  // Without the notice Ref is not cleared, so whoever withdraws a registration must drop the
  // pointer too.
  target->RemoveFreeNotification(&watcher);
  target.reset();
  EXPECT_TRUE(watcher.Seen.empty());
}

TEST(Notifications, InsertAndRemoveReachTheOwnerAndEveryOwnedComponent) {
  TWatcher form(nullptr);
  auto panel = Named(&form, u"Panel");
  auto inner = Named(panel, u"Inner");
  TWatcher loose(nullptr);
  loose.SetName(u"Loose");

  form.InsertComponent(&loose);
  EXPECT_EQ(form.Seen.back(), u"insert Loose:TWatcher");
  // inner is two levels below form, so the notice passes down through panel.
  EXPECT_EQ(inner->Seen.back(), u"insert Loose:TWatcher");
  EXPECT_EQ(loose.Owner(), &form);

  // loose is a stack object, so form must not still own it when form frees its components.
  form.RemoveComponent(&loose);
  EXPECT_EQ(form.Seen.back(), u"remove Loose:TWatcher");
  EXPECT_EQ(inner->Seen.back(), u"remove Loose:TWatcher");
  // The component that leaves is told as well, not only those that stay.
  EXPECT_EQ(loose.Seen.back(), u"remove Loose:TWatcher");
  EXPECT_EQ(loose.Owner(), nullptr);
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(Notifications, InsertingIntoAnotherOwnerLeavesTheFirst) {
  TWatcher form1(nullptr), form2(nullptr);
  auto a = Named(&form1, u"A");
  // No explicit removal is needed: the insertion takes A out of form1, which sends its usual
  // remove notice.
  form2.InsertComponent(a);
  EXPECT_EQ(form1.ComponentCount(), 0);
  EXPECT_EQ(form1.Seen.back(), u"remove A:TWatcher");
  EXPECT_EQ(form2.FindComponent(u"a"), a);
  form2.InsertComponent(a);  // already there: it stays
  EXPECT_EQ(form2.ComponentCount(), 1);
}

// Passes the owner's notices by while it owns nothing; writes the order in
// which the watchers hear into a shared log.
class TQuiet final : public TComponent {
public:
  explicit TQuiet(TComponent* owner) : TComponent(owner) { PassOthersNoticesBy(); }
};

class TLogged : public TWatcher {
public:
  TLogged(TComponent* owner, std::vector<String>& heard) : TWatcher(owner), FHeard(heard) {}

protected:
  void Notification(TComponent* component, TOperation operation) override {
    TWatcher::Notification(component, operation);
    if (component != this) FHeard.push_back(Name() + u" " + Seen.back());
  }

private:
  std::vector<String>& FHeard;
};

TEST(Notifications, ComponentsThatPassNoticesByLeaveTheOthersHearingInOrder) {
  std::vector<String> heard;
  TWatcher form(nullptr);
  const auto logged = [&](const char16_t* name, TComponent* owner) {
    auto* w = new TLogged(owner, heard);
    w->SetName(name);
    return w;
  };
  logged(u"A", &form);
  auto* quiet1 = new TQuiet(&form);
  quiet1->SetName(u"Q1");
  auto* b = logged(u"B", &form);
  (new TQuiet(&form))->SetName(u"Q2");
  heard.clear();

  logged(u"C", &form);
  // Last first, as the components stand, the new one (a plain component
  // while it is made) included: the quiet ones are passed by.
  EXPECT_EQ(heard, (std::vector<String>{u"B insert ?", u"A insert ?"}));

  // A quiet component that owns one hands the notices on to it, in its place.
  auto* inner = logged(u"Inner", quiet1);
  b->SetComponentIndex(0);
  heard.clear();
  delete form.FindComponent(u"Q2");
  EXPECT_EQ(heard, (std::vector<String>{u"C remove Q2", u"Inner remove Q2", u"A remove Q2", u"B remove Q2"}));
  EXPECT_EQ(form.Seen.back(), u"remove Q2");

  // Without it, it passes them by again.
  delete inner;
  heard.clear();
  logged(u"D", &form);
  EXPECT_EQ(heard, (std::vector<String>{u"C insert ?", u"A insert ?", u"B insert ?"}));
  EXPECT_EQ(form.ComponentCount(), 5);
}

TEST(Notifications, AQuietComponentsFreeNotificationLinksGoWithASibling) {
  // Linked while their owners differed, then brought under one owner.
  TWatcher form(nullptr), other(nullptr);
  auto* quiet = new TQuiet(&other);
  auto* target = Named(&form, u"Target");
  target->FreeNotification(quiet);
  ASSERT_TRUE(quiet->ComponentState().Contains(csFreeNotification));
  form.InsertComponent(quiet);
  form.RemoveComponent(target);
  EXPECT_FALSE(quiet->ComponentState().Contains(csFreeNotification));
  EXPECT_FALSE(target->ComponentState().Contains(csFreeNotification));
  delete target;
  EXPECT_EQ(form.ComponentCount(), 1);
}

// Hears only the removals of what it watches, as the controls do.
class TQuietWatcher : public TWatcher {
public:
  explicit TQuietWatcher(TComponent* owner) : TWatcher(owner) { PassOthersNoticesBy(); }
};

TEST(Notifications, AQuietComponentHearsOnceOfWhatItWatchesAndOfNothingElse) {
  for (const bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "freed" : "taken out");
    TWatcher form(nullptr);
    auto* hearing = Named(&form, u"Hearing");
    auto* quiet = new TQuietWatcher(&form);
    quiet->SetName(u"Quiet");
    auto* quietTarget = new TQuietWatcher(&form);
    quietTarget->SetName(u"QuietTarget");
    quiet->Watch(hearing);
    hearing->Watch(quietTarget);
    auto* bystander = new TQuietWatcher(&form);
    Named(&form, u"Other");
    EXPECT_TRUE(quiet->Seen.empty());

    // A quiet target, heard by a hearing watcher: through the owner, once.
    if (freed) delete quietTarget; else form.RemoveComponent(quietTarget);
    EXPECT_EQ(hearing->Ref, nullptr);
    EXPECT_EQ(std::count(hearing->Seen.begin(), hearing->Seen.end(), String(u"remove QuietTarget:TWatcher")), 1);
    // A hearing target, watched by a quiet one: straight from it, once.
    if (freed) delete hearing; else form.RemoveComponent(hearing);
    EXPECT_EQ(quiet->Ref, nullptr);
    EXPECT_EQ(quiet->Seen, std::vector<String>{u"remove Hearing:TWatcher"});
    EXPECT_TRUE(bystander->Seen.empty());
    if (!freed) {
      delete quietTarget;
      delete hearing;
    }
  }
}

TEST(Notifications, ManyComponentsWatchingOneAreToldAndForgottenInAnyOrder) {
  TWatcher form(nullptr);
  auto* target = Named(&form, u"Target");
  std::vector<TQuietWatcher*> watchers;
  for (int i = 0; i < 40; ++i) {
    watchers.push_back(new TQuietWatcher(&form));
    watchers.back()->Watch(target);
    watchers.back()->Watch(target);  // asked twice: linked once
  }
  // Some go before the target, from the middle and from both ends.
  for (int i : {20, 0, 39, 21}) delete watchers[static_cast<std::size_t>(i)];
  delete target;
  for (std::size_t i = 0; i < watchers.size(); ++i) {
    if (i == 0 || i == 20 || i == 21 || i == 39) continue;
    EXPECT_EQ(watchers[i]->Ref, nullptr);
    EXPECT_EQ(watchers[i]->Seen, std::vector<String>{u"remove Target:TWatcher"});
    EXPECT_FALSE(watchers[i]->ComponentState().Contains(csFreeNotification));
  }
}

TEST(Names, InvalidNamesAreRefused) {
  TWatcher form(nullptr);
  auto c = Named(&form, u"Button1");
  struct Case {
    const char16_t* name;
    bool valid;
  };
  const Case cases[] = {
      {u"_x1", true}, {u"X", true},      {u"a_B_9", true}, {u"", true},
      {u"1abc", false}, {u"a b", false}, {u"a-b", false},  {u"Ärger", false},
      {u"a.b", false}, {u" a", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(U8(k.name));
    // The empty string is a valid name for SetName, meaning unnamed, but not an identifier. The
    // extra test of the first character accounts for that one difference.
    EXPECT_EQ(IsValidIdent(k.name), k.valid && *k.name);
    if (k.valid) {
      c->SetName(k.name);
      EXPECT_EQ(c->Name(), k.name);
    } else {
      EXPECT_EQ(MessageOf<EComponentError>([&] { c->SetName(k.name); }),
                u"'" + String(k.name) + u"' is not a valid component name");
    }
  }
}

TEST(Names, DuplicatesAmongOneOwnersComponentsAreRefused) {
  TWatcher form(nullptr), other(nullptr);
  auto a = Named(&form, u"Button1");
  auto b = Named(&form, u"Button2");
  // BUTTON1 clashes with Button1 because case is ignored. The message gives the name as it was
  // asked for.
  EXPECT_EQ(MessageOf<EComponentError>([&] { b->SetName(u"BUTTON1"); }),
            u"A component named BUTTON1 already exists");
  EXPECT_EQ(b->Name(), u"Button2");
  // A component does not clash with itself, so it may take its own name in another case.
  a->SetName(u"button1");  // only the case changes
  EXPECT_EQ(a->Name(), u"button1");
  Named(&other, u"Button1");  // another owner's names do not count
  EXPECT_EQ(form.FindComponent(u"BUTTON2"), b);
  EXPECT_EQ(form.FindComponent(u""), nullptr);
  EXPECT_EQ(form.FindComponent(u"Button3"), nullptr);

  // Inserting a component whose name is taken fails and leaves it where it was.
  auto clash = Named(&other, u"Button2");
  EXPECT_EQ(MessageOf<EComponentError>([&] { form.InsertComponent(clash); }),
            u"A component named Button2 already exists");
  EXPECT_EQ(clash->Owner(), &other);
}

TEST(Names, FindComponentFollowsRenamesAndDepartures) {
  TWatcher form(nullptr), other(nullptr);
  auto a = Named(&form, u"Button1");
  auto b = Named(&form, u"Button2");
  a->SetName(u"btnOK");
  EXPECT_EQ(form.FindComponent(u"Button1"), nullptr);
  EXPECT_EQ(form.FindComponent(u"BTNOK"), a);
  a->SetName(u"");  // an unnamed component is found by no name
  EXPECT_EQ(form.FindComponent(u"btnOK"), nullptr);
  a->SetName(u"Button1");
  EXPECT_EQ(form.FindComponent(u"button1"), a);
  // A move must carry the name along: it disappears from form and can be found in other.
  other.InsertComponent(b);
  EXPECT_EQ(form.FindComponent(u"Button2"), nullptr);
  EXPECT_EQ(other.FindComponent(u"Button2"), b);
  delete a;
  EXPECT_EQ(form.FindComponent(u"Button1"), nullptr);
  // A refused name leaves the old one findable.
  auto c = Named(&other, u"Edit1");
  EXPECT_THROW(c->SetName(u"button2"), EComponentError);
  EXPECT_EQ(other.FindComponent(u"Edit1"), c);
}

TEST(Names, UnnamedComponentsNeverClash) {
  TWatcher form(nullptr);
  // form owns both components, and two empty names do not count as duplicates.
  new TWatcher(&form);
  new TWatcher(&form);
  EXPECT_EQ(form.ComponentCount(), 2);
}

// A large owner answers from its index of names: every change of its
// components must reach the index, or a search finds a stale component.
TEST(Names, ALargeOwnerFindsEveryComponentThroughRenamesRemovalsAndMoves) {
  TWatcher form(nullptr), other(nullptr);
  std::vector<TWatcher*> items;
  // The temporary string lives until the end of the whole statement, which covers the SetName call
  // inside Named.
  for (int i = 0; i < 40; ++i) items.push_back(Named(&form, (u"Item" + IntToStr(i)).c_str()));
  new TWatcher(&form);  // unnamed: never found
  EXPECT_EQ(form.FindComponent(u"ITEM7"), items[7]);  // builds the index

  items[7]->SetName(u"Renamed");
  items[8]->SetName(u"item8");  // only the case changes
  // items[9] dangles from here on and must not be used below.
  delete items[9];
  items[10]->SetName(u"Item9");  // takes the freed name
  other.InsertComponent(items[11]);
  auto late = Named(&form, u"Late");
  // Item7 and Item10 were renamed, and Item11 has moved away. Item9 must give the component that
  // took the name, not the deleted one. Item39 and Item4 were never touched.
  const std::vector<std::pair<const char16_t*, TComponent*>> cases{
      {u"Item7", nullptr},    {u"renamed", items[7]}, {u"ITEM8", items[8]}, {u"Item9", items[10]},
      {u"Item10", nullptr},   {u"Item11", nullptr},   {u"late", late},      {u"", nullptr},
      {u"Item39", items[39]}, {u"Item4", items[4]}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(form.FindComponent(name), expected) << StringToUtf8(name);
  EXPECT_EQ(other.FindComponent(u"Item11"), items[11]);
  EXPECT_EQ(MessageOf<EComponentError>([&] { items[12]->SetName(u"LATE"); }),
            u"A component named LATE already exists");
  // The refused rename must leave the old entry in the index.
  EXPECT_EQ(form.FindComponent(u"Item12"), items[12]);
}

TEST(ComponentList, IndexesAndBounds) {
  TWatcher form(nullptr);
  auto a = Named(&form, u"A");
  auto b = Named(&form, u"B");
  auto c = Named(&form, u"C");
  // The order becomes C, A, B, then C, B, A once A is clamped to the end, then B, C, A once -5 is
  // clamped to 0.
  c->SetComponentIndex(0);
  EXPECT_EQ(form.Components(0), c);
  EXPECT_EQ(form.Components(1), a);
  a->SetComponentIndex(99);  // clamped to the end
  EXPECT_EQ(form.Components(2), a);
  b->SetComponentIndex(-5);
  EXPECT_EQ(form.Components(0), b);
  // A component without an owner has no position, hence -1.
  EXPECT_EQ(form.ComponentIndex(), -1);
  EXPECT_EQ(MessageOf<EListError>([&] { form.Components(3); }), u"List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EListError>([&] { form.Components(-1); }),
            u"List index out of bounds (-1)");
}

TEST(ComponentState, DesigningLoadingAndDestroying) {
  TWatcher form(nullptr);
  auto panel = Named(&form, u"Panel");
  form.SetDesigning(true);
  EXPECT_TRUE(panel->ComponentState().Contains(csDesigning));
  // A component created under a designing owner takes over the flag, so setting it beforehand is
  // enough.
  auto later = Named(panel, u"Later");
  EXPECT_TRUE(later->ComponentState().Contains(csDesigning));
  // The second argument keeps the change from passing down, so panel stays in design mode.
  form.SetDesigning(false, false);
  EXPECT_FALSE(form.ComponentState().Contains(csDesigning));
  EXPECT_TRUE(panel->ComponentState().Contains(csDesigning));

  later->IncludeComponentState({csLoading, csReading});
  later->ExcludeComponentState({csReading});
  // Loaded clears csLoading, and csReading was excluded above, so only the inherited csDesigning
  // is left.
  later->Loaded();
  EXPECT_EQ(later->ComponentState(), TComponentState{csDesigning});

  // While its owner goes, a component is told it is being destroyed.
  struct TProbe : TWatcher {
    using TWatcher::TWatcher;
    // Notification writes through this pointer on opRemove without a null test, so it must be set
    // before a component leaves the owner.
    bool* FSawDestroying = nullptr;
    void Notification(TComponent* c, TOperation op) override {
      TWatcher::Notification(c, op);
      if (op == opRemove) *FSawDestroying = ComponentState().Contains(csDestroying);
    }
  };
  bool sawDestroying = false;
  auto owner = new TWatcher(nullptr);
  auto probe = new TProbe(owner);
  probe->FSawDestroying = &sawDestroying;
  // Gone is added after the probe and so is freed before it. Its removal notice reaches the probe
  // while the owner is being destroyed, when the probe must already carry csDestroying.
  Named(owner, u"Gone");
  delete owner;
  EXPECT_TRUE(sawDestroying);
}

TEST(ComponentProps, NameAndTagArePublished) {
  TWatcher form(nullptr);
  auto a = Named(&form, u"A");
  Named(&form, u"B");
  SetOrdProp(a, u"Tag", 77);
  EXPECT_EQ(a->Tag(), 77);
  // Setting the name through its published property runs the same duplicate check as SetName.
  EXPECT_EQ(MessageOf<EComponentError>([&] { SetStrProp(a, u"Name", u"b"); }),
            u"A component named b already exists");
  EXPECT_EQ(a->GetNamePath(), u"A");
}

}  // namespace
}  // namespace qk::test
