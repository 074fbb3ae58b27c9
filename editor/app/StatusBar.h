// The main window's status bar: four panels side by side, of which the window draws two
// itself (the name and the angle readout) through a drawing callback.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class TStatusBar : public QWidget {
public:
    static constexpr int PanelCount = 4;
    // Widths of the panels; the last one takes the rest of the bar.
    static constexpr std::array<int, PanelCount> PanelWidths{50, 55, 165, 50};

    explicit TStatusBar(QWidget* parent);

    // Panel texts are 8-bit texts, decoded by the display character set when drawn.
    const std::string& PanelText(int panel) const { return Texts[size_t(panel)]; }
    void SetPanelText(int panel, const std::string& text);
    QRect PanelRect(int panel) const;

    // The panel a press at x falls on, as the double-click asks for it: counted from the
    // left by the panels' right edges; the last panel, and anything beyond, gives -1.
    static int PanelAt(int x);
    // The panel under the last press, or -1.
    int PressedPanel() const { return Pressed; }

    // Draws the owner-drawn panels (0 and 2).
    std::function<void(QPainter&, int panel, const QRect&)> OnDrawPanel;
    // A double-click on the bar; its press is recorded first.
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::array<std::string, PanelCount> Texts;
    int Pressed = -1;
};
