/*
 * Gives the editor a millisecond tick and a modal dialog runner; each defers to a replaceable
 * function, kept in a function-local static, whenever one is set.
 */
#include "Clock.h"

#include <QDialog>
#include <QElapsedTimer>

namespace {

std::function<uint32_t()>& TickSource() {
    static std::function<uint32_t()> source;
    return source;
}

std::function<int(QDialog&)>& ModalResponder() {
    static std::function<int(QDialog&)> responder;
    return responder;
}

} // namespace

uint32_t TickCount() {
    if (TickSource())
        return TickSource()();
    // Started on the first real-clock call; its elapsed milliseconds, cut to 32 bits, wrap after
    // about 49.7 days.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return uint32_t(clock.elapsed());
}

void SetTickSource(std::function<uint32_t()> source) {
    TickSource() = std::move(source);
}

int RunModal(QDialog& dialog) {
    if (ModalResponder())
        return ModalResponder()(dialog);
    return dialog.exec();
}

void SetModalResponder(std::function<int(QDialog&)> responder) {
    ModalResponder() = std::move(responder);
}
