// Message maps: static tables of (message, notification code, id, handler),
// one per class, each chained to its base class's table and searched before
// it. A class declares its table with DECLARE_MESSAGE_MAP() and defines it in
// its source file:
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDOK, &CMyDlg::OnOpen)
//   END_MESSAGE_MAP()
//
// Handlers keep the shapes the entries name (see each ON_ macro); each entry
// stores a small function that casts the target back to the handler's class
// and calls it, so a wrong shape fails to compile.
#pragma once

#include "platform/Types.h"

#include <type_traits>

class CCmdTarget;

namespace platform {

using MessageHandler = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message = 0; // 0 ends a table
    UINT code = 0;    // WM_COMMAND: notification code
    UINT id = 0;      // WM_COMMAND: command or control id
    MessageHandler handler = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr; // null for the root of the chain
    const MessageMapEntry* entries = nullptr;
};

// The entry of `map` or of one of its bases that handles the message, or
// null. For WM_COMMAND, `code` and `id` come from the first parameter.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id);

namespace detail {

template <class F> struct MemberOf;
template <class C, class R, class... A> struct MemberOf<R (C::*)(A...)> { using Class = C; };

template <auto F> typename MemberOf<decltype(F)>::Class* Target(CCmdTarget* target) {
    using C = typename MemberOf<decltype(F)>::Class;
    static_assert(std::is_base_of_v<CCmdTarget, C>, "handler of a class outside the chain");
    return static_cast<C*>(target);
}

template <auto F> LRESULT CallVoid(CCmdTarget* target, WPARAM, LPARAM) {
    (Target<F>(target)->*F)();
    return 0;
}

template <auto F> LRESULT CallSysCommand(CCmdTarget* target, WPARAM wParam, LPARAM lParam) {
    (Target<F>(target)->*F)(static_cast<UINT>(wParam), lParam);
    return 0;
}

template <auto F> LRESULT CallQueryDragIcon(CCmdTarget* target, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>((Target<F>(target)->*F)());
}

} // namespace detail
} // namespace platform

#define DECLARE_MESSAGE_MAP()                                                                      \
  protected:                                                                                       \
    static const ::platform::MessageMap* GetThisMessageMap();                                      \
                                                                                                   \
  public:                                                                                          \
    const ::platform::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const ::platform::MessageMap* theClass::GetMessageMap() const {                                \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const ::platform::MessageMap* theClass::GetThisMessageMap() {                                  \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const ::platform::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
    ::platform::MessageMapEntry {}                                                                 \
    }                                                                                              \
    ;                                                                                              \
    static const ::platform::MessageMap map{&TheBaseClass::GetThisMessageMap, entries};            \
    return &map;                                                                                   \
    }

// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                                                         \
    ::platform::MessageMapEntry{WM_SYSCOMMAND, 0, 0,                                               \
                                &::platform::detail::CallSysCommand<&ThisClass::OnSysCommand>},
// void OnPaint()
#define ON_WM_PAINT()                                                                              \
    ::platform::MessageMapEntry{WM_PAINT, 0, 0, &::platform::detail::CallVoid<&ThisClass::OnPaint>},
// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON()                                                                      \
    ::platform::MessageMapEntry{                                                                   \
        WM_QUERYDRAGICON, 0, 0,                                                                    \
        &::platform::detail::CallQueryDragIcon<&ThisClass::OnQueryDragIcon>},
// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                                  \
    ::platform::MessageMapEntry{WM_COMMAND, 0, static_cast<UINT>(id),                              \
                                &::platform::detail::CallVoid<memberFxn>},
// void memberFxn()
#define ON_BN_CLICKED(id, memberFxn)                                                               \
    ::platform::MessageMapEntry{WM_COMMAND, BN_CLICKED, static_cast<UINT>(id),                     \
                                &::platform::detail::CallVoid<memberFxn>},
