/*
 * Keeps references to components of forms that do not exist yet and sets them when they resolve.
 * AddGlobalFixup stores one in the single watcher and asks its holder for a free notification;
 * Notification drops the entries of a holder that is destroyed. ResolveGlobalFixups takes out the
 * entries that now resolve, then sets the properties.
 */
#include "platform/streams/globalfixups_p.h"

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/streams/reader.h"

#include <algorithm>
#include <vector>

namespace qk {

namespace {

struct TGlobalFixup {
  TComponent* Holder;
  TObject* Instance;
  const TPropInfo* Prop;
  String Reference;
};

// Told when a holder goes, so that no waiting reference points into a freed object.
class TGlobalFixupWatcher : public TComponent {
  QK_CLASS(TGlobalFixupWatcher, TComponent)
public:
  explicit TGlobalFixupWatcher(TComponent* owner = nullptr) : TComponent(owner) {}

  std::vector<TGlobalFixup> Fixups;

  // One notification serves all waiting references of a holder, so it is given up only when no
  // entry names that holder any more.
  void ForgetHolderUnlessUsed(TComponent* holder) {
    for (const TGlobalFixup& fixup : Fixups)
      if (fixup.Holder == holder) return;
    holder->RemoveFreeNotification(this);
  }

protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove)
      std::erase_if(Fixups, [component](const TGlobalFixup& f) { return f.Holder == component; });
  }
};

QK_IMPLEMENT_CLASS(TGlobalFixupWatcher)

// Never destroyed: holders may go in static destructors.
TGlobalFixupWatcher& Watcher() {
  static auto* watcher = new TGlobalFixupWatcher;
  return *watcher;
}

}  // namespace

// For ".Panel.Button" the first round looks up "Panel" and leaves ".Button" for the second. A name
// that is not found ends the walk with null.
TComponent* FollowComponentPath(TComponent* start, StringView rest) {
  TComponent* current = start;
  while (current && !rest.empty()) {
    rest.remove_prefix(1);  // the dot
    const auto dot = rest.find(u'.');
    const StringView segment = rest.substr(0, dot);
    if (!SameText(segment, u"Owner")) current = current->FindComponent(segment);
    rest = dot == StringView::npos ? StringView() : rest.substr(dot);
  }
  return current;
}

TComponent* ResolveGlobalReference(StringView reference) {
  const auto dot = reference.find(u'.');
  TComponent* form = FindGlobalComponent(reference.substr(0, dot));
  // The rest keeps its leading dot, as FollowComponentPath expects; a null form simply comes back
  // as null.
  return dot == StringView::npos ? form : FollowComponentPath(form, reference.substr(dot));
}

void AddGlobalFixup(TComponent* holder, TObject* instance, const TPropInfo* prop, const String& reference) {
  TGlobalFixupWatcher& watcher = Watcher();
  holder->FreeNotification(&watcher);
  watcher.Fixups.push_back({holder, instance, prop, reference});
}

void ResolveGlobalFixups() {
  TGlobalFixupWatcher& watcher = Watcher();
  // A setter may read another form and come back here: work on a copy.
  std::vector<TGlobalFixup> resolved;
  std::erase_if(watcher.Fixups, [&resolved](const TGlobalFixup& fixup) {
    TComponent* target = ResolveGlobalReference(fixup.Reference);
    if (target) resolved.push_back(fixup);
    return target != nullptr;
  });
  for (const TGlobalFixup& fixup : resolved) {
    watcher.ForgetHolderUnlessUsed(fixup.Holder);
    try {
      // Resolved again because a setter earlier in this loop may have removed the target; a
      // reference that no longer resolves is dropped.
      if (TComponent* target = ResolveGlobalReference(fixup.Reference))
        SetObjectProp(fixup.Instance, fixup.Prop, target);
    } catch (const Exception&) {
    }
  }
}

int PendingGlobalFixupCount() { return static_cast<int>(Watcher().Fixups.size()); }

}  // namespace qk
