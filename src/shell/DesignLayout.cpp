// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/DesignLayout.h"

#include "settings/Conversions.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Far below any usable size; only keeps fonts and frames positive in a window squeezed to nothing.
constexpr double kSmallestScale = 0.25;
constexpr const char* kScaleProperty = "designScale";

// Styles draw some parts at fixed sizes in pixels whatever the widget's size: a slider's handle
// or a drop-down's button would stay small on a scaled form. This style grows them with the
// widget's scale, and is the style it stands for at the design size.
class DesignStyle : public QProxyStyle {
public:
    // Ours, not the application's: a proxy takes ownership of its base style.
    DesignStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_SliderThickness:
        case PM_SliderLength:
        case PM_SliderControlThickness:
        case PM_SliderTickmarkOffset:
            return int(std::lround(base * scaleOf(option, widget)));
        default:
            return base;
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        const double scale = scaleOf(option, widget);
        if (control != CC_ComboBox || scale == 1.0 || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return r;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int grow = int(std::lround(arrow.width() * (scale - 1.0)));
        if (part == SC_ComboBoxArrow) {
            r.setLeft(r.left() - grow);
        } else {
            r.setRight(r.right() - grow);
        }
        return r;
    }

private:
    static double scaleOf(const QStyleOption* option, const QWidget* widget) {
        // Some styles ask without the widget; the option still knows whom it draws.
        const QObject* who = widget != nullptr ? widget : (option != nullptr ? option->styleObject : nullptr);
        const double scale = who != nullptr ? who->property(kScaleProperty).toDouble() : 0.0;
        return scale > 0.0 ? scale : 1.0;
    }
};

// The style shared by every scaled slider, made when the first one is placed.
QStyle* designStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new DesignStyle;
        style->setParent(qApp);
    }
    return style;
}

// A one-line label's font made small enough for its text to fit its box: glyph widths do not
// grow exactly with the font size, and a caption cut by a pixel loses a letter.
QFont fitted(const QLabel& label, QFont font) {
    const QString text = label.text();
    if (label.wordWrap() || text.isEmpty() || text.contains('\n') || label.textFormat() == Qt::RichText) return font;
    const double room = label.contentsRect().width() - 2.0 * label.margin();
    for (int i = 0; i < 12 && QFontMetricsF(font).horizontalAdvance(text) > room; ++i) {
        if (font.pixelSize() > 0) {
            if (font.pixelSize() <= 6) break;
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            if (font.pointSizeF() <= 4.0) break;
            font.setPointSizeF(font.pointSizeF() * 0.97);
        }
    }
    return font;
}

}  // namespace

DesignLayout::DesignLayout(QWidget* form) : QLayout(form) {
    setContentsMargins(0, 0, 0, 0);
}

DesignLayout::~DesignLayout() {
    for (const Entry& e : m_entries)
        if (e.widget) e.widget->removeEventFilter(this);
}

QRect DesignLayout::fromTwips(int left, int top, int width, int height) {
    using sonorel::twipsToPixels;
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void DesignLayout::place(QWidget* widget, const QRect& design, FontScaling fonts) {
    Q_ASSERT(widget != nullptr);
    Entry* entry = find(widget);
    if (entry == nullptr) {
        m_entries.push_back({});
        entry = &m_entries.back();
        entry->widget = widget;
        entry->designFont = fontAt(widget->font(), 1.0 / inheritedScale(widget));
        if (const auto* frame = qobject_cast<const QFrame*>(widget); frame && frame->frameShape() != QFrame::NoFrame) {
            entry->lineWidth = frame->lineWidth();
            entry->midLineWidth = frame->midLineWidth();
        }
        widget->installEventFilter(this);
        if (qobject_cast<QSlider*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr)
            widget->setStyle(designStyle());
    }
    entry->design = design;
    entry->fonts = fonts;
    const bool topLevel = widget->parentWidget() == parentWidget();
    apply(*entry, topLevel ? m_offset : QPoint());
    invalidate();
}

double DesignLayout::inheritedScale(const QWidget* widget) const {
    // A font of its own is the design's; one inherited from a scaled control is scaled already.
    if (widget->testAttribute(Qt::WA_SetFont)) return 1.0;
    for (const QWidget* p = widget->parentWidget(); p != nullptr && p != parentWidget(); p = p->parentWidget()) {
        if (const Entry* e = find(p); e != nullptr && e->fonts == FontScaling::Scaled) return m_scale;
    }
    return 1.0;
}

QRect DesignLayout::designRect(const QWidget* widget) const {
    const Entry* entry = find(widget);
    return entry ? entry->design : QRect();
}

DesignLayout::Entry* DesignLayout::find(const QWidget* widget) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [widget](const Entry& e) { return e.widget == widget; });
    return it == m_entries.end() ? nullptr : &*it;
}

const DesignLayout::Entry* DesignLayout::find(const QWidget* widget) const {
    return const_cast<DesignLayout*>(this)->find(widget);
}

QSize DesignLayout::designSize() const {
    const QWidget* form = parentWidget();
    QRect extent;
    for (const Entry& e : m_entries) {
        if (e.widget && e.widget->parentWidget() == form) extent = extent.united(e.design);
    }
    if (extent.isNull()) return {};
    // The margin the design leaves at its top left, repeated at its bottom right.
    return {extent.right() + 1 + std::max(0, extent.left()), extent.bottom() + 1 + std::max(0, extent.top())};
}

QSize DesignLayout::sizeHint() const { return designSize(); }

QSize DesignLayout::minimumSize() const { return designSize(); }

QRect DesignLayout::scaled(const QRect& design, double scale, QPoint offset) {
    const auto edge = [scale](int v) { return int(std::lround(v * scale)); };
    const int left = edge(design.left());
    const int top = edge(design.top());
    const int right = edge(design.left() + design.width());
    const int bottom = edge(design.top() + design.height());
    return QRect(left, top, right - left, bottom - top).translated(offset);
}

QFont DesignLayout::fontAt(const QFont& design, double scale) {
    if (scale == 1.0) return design;
    QFont f(design);
    if (design.pixelSize() > 0) {
        f.setPixelSize(std::max(1, int(std::lround(design.pixelSize() * scale))));
    } else if (design.pointSizeF() > 0) {
        f.setPointSizeF(design.pointSizeF() * scale);
    }
    return f;
}

void DesignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QSize design = designSize();
    if (design.isEmpty()) return;
    m_scale = std::max(kSmallestScale, std::min(double(rect.width()) / design.width(),
                                                 double(rect.height()) / design.height()));
    // Whole pixels, so the arrangement at the design size sits exactly where it is drawn.
    m_offset = QPoint(rect.x() + int(std::lround((rect.width() - design.width() * m_scale) / 2.0)),
                      rect.y() + int(std::lround((rect.height() - design.height() * m_scale) / 2.0)));
    std::erase_if(m_entries, [](const Entry& e) { return e.widget.isNull(); });
    const QWidget* form = parentWidget();
    for (Entry& e : m_entries) apply(e, e.widget->parentWidget() == form ? m_offset : QPoint());
}

void DesignLayout::apply(Entry& entry, QPoint offset) {
    QWidget* widget = entry.widget;
    if (widget == nullptr) return;
    m_applying = true;
    widget->setProperty(kScaleProperty, m_scale);
    widget->setGeometry(scaled(entry.design, m_scale, offset));
    applyFont(entry);
    if (entry.lineWidth > 0) {
        auto* frame = static_cast<QFrame*>(widget);
        frame->setLineWidth(std::max(1, int(std::lround(entry.lineWidth * m_scale))));
        frame->setMidLineWidth(int(std::lround(entry.midLineWidth * m_scale)));
    }
    m_applying = false;
}

void DesignLayout::applyFont(Entry& entry) {
    if (entry.fonts != FontScaling::Scaled) return;
    QFont font = fontAt(entry.designFont, m_scale);
    // At the design size the design's fonts stand as they are.
    if (const auto* label = qobject_cast<const QLabel*>(entry.widget.data()); label && m_scale != 1.0)
        font = fitted(*label, font);
    // Only a real change: setting a font makes a label ask for a new layout, which comes back here.
    if (entry.widget->font() != font) {
        const bool was = m_applying;
        m_applying = true;
        entry.widget->setFont(font);
        m_applying = was;
    }
}

bool DesignLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FontChange && !m_applying) {
        if (Entry* entry = find(qobject_cast<QWidget*>(watched)))
            entry->designFont = fontAt(entry->widget->font(), 1.0 / m_scale);
    } else if (event->type() == QEvent::LayoutRequest) {
        // A label inside a placed control changed its text (the form's own labels come back
        // through this layout): fit the new text.
        for (Entry& e : m_entries)
            if (e.widget && e.widget->parentWidget() == watched) applyFont(e);
    }
    return QLayout::eventFilter(watched, event);
}

void DesignLayout::addItem(QLayoutItem* item) {
    // Nothing is laid out by items here; a control goes in with place().
    qWarning("DesignLayout: use place() to add a control");
    delete item;
}

QLayoutItem* DesignLayout::itemAt(int) const { return nullptr; }

QLayoutItem* DesignLayout::takeAt(int) { return nullptr; }

int DesignLayout::count() const { return 0; }
