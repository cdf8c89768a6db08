#pragma once
// The roots of the control layer: TObject (what event handlers receive as Sender)
// and TComponent (an object that owns other components and frees them with itself).
#include <functional>
#include <vector>

/// Base of everything that can send an event.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

/// Plain notification: the sending object.
using TNotifyEvent = std::function<void(TObject* Sender)>;

/// An object with an owner; the owner deletes it when the owner itself is deleted.
class TComponent : public TObject {
 public:
  /// Registers with `owner` (may be nullptr: then the caller deletes it).
  explicit TComponent(TComponent* owner);
  /// Deletes every component still owned, newest first.
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  /// The i-th owned component in creation order; nullptr when i is out of range.
  TComponent* Components(int i) const;

 protected:
  /// Deletes the owned components now, newest first (the destructor does it otherwise).
  void DestroyComponents();
  /// Lets go of the owned components without deleting them.
  void ForgetComponents();

 private:
  void Remove(TComponent* c);
  TComponent* owner_;
  std::vector<TComponent*> components_;
};
