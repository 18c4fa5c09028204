// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A form drawn at 1x and grown by one factor: every control keeps the place and size the form's
// design gives it, and when the form is larger than its design the whole arrangement is scaled
// by the smaller of the width and height ratios and centred, fonts and frame lines included.
// At the design size the controls stand exactly where the design puts them.
//
// Usage: set it on the form's client widget, then place each control with place(), its
// rectangle in design pixels (1/1440 inch units divided by 15, see fromTwips) relative to its
// parent. A control placed inside another placed control (the sound controls inside their
// frame) is scaled inside it. A control added later is placed the same way and scales with the
// rest; a control that is not placed is left alone.
//
// Fonts: a control's design font is the one it has when placed (one inherited from a control
// that is already scaled is taken back to 1x); a font set later, while the form is at any scale,
// is taken as the font at the current scale, so code that styles a control from the font it
// shows (bold, say) needs nothing special. A one-line label's scaled font is made just
// small enough for its text to fit, since glyph widths do not grow exactly with the size.
// Controls that draw their text to their own size (the note displays) are placed with
// FontScaling::Own and keep their font. Sliders get a style that grows their handle too.
//
// The layout's size hint and minimum size are the design size: a main window built on it opens
// showing every control and cannot be shrunk below them. Below the design size (a window
// manager that ignores the minimum) the arrangement shrinks by the same rule.

#include <QFont>
#include <QLayout>
#include <QPointer>
#include <QRect>

#include <vector>

class DesignLayout : public QLayout {
    Q_OBJECT

public:
    enum class FontScaling { Scaled, Own };

    explicit DesignLayout(QWidget* form);
    ~DesignLayout() override;

    // Designer units (1/1440 inch) to design pixels, 15 to a pixel, each value cut to whole pixels.
    static QRect fromTwips(int left, int top, int width, int height);

    // Places `widget` (a child of the form or of a placed control) at `design` within its parent
    // and keeps it there at every scale. Placing a widget again moves it.
    void place(QWidget* widget, const QRect& design, FontScaling fonts = FontScaling::Scaled);
    // The design rectangle of a placed widget, or an invalid rectangle.
    QRect designRect(const QWidget* widget) const;

    // The design's extent: its controls with the margin of its top left corner on every side.
    QSize designSize() const;
    // The factor now applied; 1 at the design size.
    double scale() const { return m_scale; }

    // Where `design` stands at `scale` with the arrangement's top left at `offset` (rounded by
    // edges, so neighbours that touch at 1x still touch). Public for the geometry tests.
    static QRect scaled(const QRect& design, double scale, QPoint offset = {});

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // Controls are placed with place(); the layout holds no items of its own.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect design;
        FontScaling fonts = FontScaling::Scaled;
        QFont designFont;
        int lineWidth = 0;     // a frame's lines, when the widget is a QFrame that draws any
        int midLineWidth = 0;
    };
    Entry* find(const QWidget* widget);
    const Entry* find(const QWidget* widget) const;
    void apply(Entry& entry, QPoint offset);
    void applyFont(Entry& entry);
    static QFont fontAt(const QFont& design, double scale);
    double inheritedScale(const QWidget* widget) const;

    std::vector<Entry> m_entries;  // parents before their children, in the order placed
    double m_scale = 1.0;
    QPoint m_offset;          // where the design's origin stands in the form now
    bool m_applying = false;  // font changes we make ourselves are not the user's
};
