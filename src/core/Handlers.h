#pragma once
// Connecting event handlers. Qt cannot carry an exception through a signal, so every handler
// of a window is connected through connectHandler: an exception that leaves the handler is
// caught at the slot and handed to the application-wide handler
// (`MainWindow::handleUnexpectedFailure` once the main window has shown; see ErrorHook.h).
//
//   connectHandler(ui->connectButton, &QPushButton::clicked, this, &ConnectionManager::onConnect);
//   connectHandler(ui->kindCombo, &QComboBox::currentIndexChanged, this, [this] { onKindChanged(); });
//
// The handler takes the signal's leading arguments it wants (none, some or all), as with
// QObject::connect. The connection is direct or queued as Qt decides (AutoConnection); the
// context object ends it when destroyed.
#include "core/ErrorHook.h"

#include <QObject>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace handlers_detail {

template <typename F, typename Tuple, typename Seq>
struct InvocableWithPrefix;
template <typename F, typename Tuple, std::size_t... I>
struct InvocableWithPrefix<F, Tuple, std::index_sequence<I...>>
    : std::is_invocable<F &, std::tuple_element_t<I, Tuple>...> {};

// Calls f with the longest prefix of the arguments it accepts.
template <std::size_t N, typename F, typename Tuple>
void callWithPrefix(F &f, Tuple &args)
{
    if constexpr (InvocableWithPrefix<F, Tuple, std::make_index_sequence<N>>::value) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, std::get<I>(args)...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler does not accept the signal's arguments");
        if constexpr (N > 0)
            callWithPrefix<N - 1>(f, args);
    }
}

template <typename Handler, typename ArgList>
struct Guarded;
template <typename Handler, typename... Args>
struct Guarded<Handler, QtPrivate::List<Args...>> {
    Handler handler;
    void operator()(Args... args)
    {
        try {
            std::tuple<Args &...> all(args...);
            callWithPrefix<sizeof...(Args)>(handler, all);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            try {
                handleUnhandledException(error);
            } catch (...) {
                // A failing handler must not carry its own failure into Qt either.
            }
        }
    }
};

} // namespace handlers_detail

// Handler: a member function of Receiver (called on receiver), or any callable (receiver is
// then only the connection's context).
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    using Args = typename QtPrivate::FunctionPointer<Signal>::Arguments;
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto bound = std::bind_front(handler, receiver);
        return QObject::connect(sender, signal, receiver,
                                handlers_detail::Guarded<decltype(bound), Args>{std::move(bound)});
    } else {
        return QObject::connect(sender, signal, receiver, handlers_detail::Guarded<Handler, Args>{std::move(handler)});
    }
}
