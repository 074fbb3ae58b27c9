// A horizontal progress gauge: a filled bar over a background colour, optionally with
// the percentage written in its middle.
#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

namespace wizard {

class TGauge : public QWidget {
public:
    explicit TGauge(QWidget* parent);

    void SetMaxValue(int64_t value);
    void SetProgress(int64_t value);
    int64_t MaxValue() const { return Max; }
    int64_t Progress() const { return Value; }
    // Whole percent done, 0 while the maximum is 0.
    int Percent() const;

    bool ShowText = true;
    void SetColors(const QColor& back, const QColor& fore);
    QColor BackColor() const { return Back; }
    QColor ForeColor() const { return Fore; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int64_t Max = 100;
    int64_t Value = 0;
    QColor Back = Qt::white;
    QColor Fore = Qt::blue;
};

} // namespace wizard
