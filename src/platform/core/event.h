// Events: a handler (a std::function) plus what form streams need to know
// about it, the published method it came from and the object it is bound to.
//
// Named event types are declared with QK_EVENT so that their type information
// carries the platform's type name:
//   QK_EVENT(TNotifyEvent, void(TObject* Sender))
// Calling an unassigned event that returns nothing is skipped.
#pragma once

#include "platform/core/string.h"
#include "platform/core/typeinfo.h"

#include <any>
#include <functional>
#include <type_traits>
#include <utility>

namespace qk {

class TObject;

// An event value seen through run-time type information: the handler as a
// std::function of the event's own signature inside Code (empty when
// unassigned), the object whose method it is, and the method's published
// name (empty for a handler that is not a published method).
struct TMethod {
  std::any Code;          // a std::function of the event's signature, or empty
  TObject* Data = nullptr;  // the object whose method it is
  String Name;             // the published method's name

  bool Assigned() const { return Code.has_value(); }  // a handler is set
};

// What every event type derives from, so that type information knows events.
class TEventBase {};

template <class Sig>
class TEvent;

// An event of signature R(A...): assign a handler (a lambda, a bound
// function) and call it like a function. A program meets its QK_EVENT
// descendants as the On... members of components.
template <class R, class... A>
class TEvent<R(A...)> : public TEventBase {
public:
  using THandler = std::function<R(A...)>;

  TEvent() = default;        // unassigned
  TEvent(std::nullptr_t) {}  // unassigned
  template <class F>
    requires(!std::is_base_of_v<TEventBase, std::decay_t<F>> &&
             !std::is_null_pointer_v<std::decay_t<F>> && std::is_constructible_v<THandler, F>)
  TEvent(F&& handler) : FHandler(std::forward<F>(handler)) {}
  // A published method: its handler, its object and its name, as form streams bind it.
  TEvent(THandler handler, TObject* data, String methodName)
      : FHandler(std::move(handler)), FData(data), FMethodName(std::move(methodName)) {}

  explicit operator bool() const noexcept { return static_cast<bool>(FHandler); }  // assigned

  // Runs the handler; an unassigned event that returns something throws std::bad_function_call.
  R operator()(A... args) const {
    if constexpr (std::is_void_v<R>) {
      if (FHandler) FHandler(std::forward<A>(args)...);
    } else {
      return FHandler(std::forward<A>(args)...);
    }
  }

  const THandler& Handler() const { return FHandler; }
  TObject* Data() const { return FData; }  // the bound object; nullptr for a plain handler
  const String& MethodName() const { return FMethodName; }  // empty unless a published method

  // The event as run-time type information passes it.
  TMethod ToMethod() const {
    TMethod m;
    if (FHandler) m.Code = FHandler;
    m.Data = FData;
    m.Name = FMethodName;
    return m;
  }
  // False when the method's handler has another signature.
  static bool FromMethod(const TMethod& method, TEvent& event) {
    if (!method.Assigned()) {
      event = TEvent();
      return true;
    }
    auto handler = std::any_cast<THandler>(&method.Code);
    if (!handler) return false;
    event = TEvent(*handler, method.Data, method.Name);
    return true;
  }

private:
  THandler FHandler;
  TObject* FData = nullptr;
  String FMethodName;
};

namespace detail {
const TTypeInfo* MethodTypeInfo(const char16_t* typeName);
}

#define QK_EVENT(Name, Signature)                            \
  struct Name : ::qk::TEvent<Signature> {                    \
    using TEvent::TEvent;                                    \
    static constexpr const char16_t* TypeName = u## #Name;   \
  };

// An event's type information: a method type under its QK_EVENT name.
template <class T>
struct TTypeInfoOf<T, std::enable_if_t<std::is_base_of_v<TEventBase, T>>> {
  static const TTypeInfo* Get() {
    static const TTypeInfo* info = detail::MethodTypeInfo(T::TypeName);
    return info;
  }
};

// The platform's plain event: "something happened to Sender".
QK_EVENT(TNotifyEvent, void(TObject * Sender))

}  // namespace qk
