#include "panes.h"

#include <QFontDatabase>

namespace korvani {

QFont pane_font() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (QFontDatabase::hasFamily(QStringLiteral("Lucida Console"))) font.setFamily(QStringLiteral("Lucida Console"));
  font.setPixelSize(11);
  return font;
}

PaneView::PaneView(const QString& name, bool wrap, QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(name);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFont(pane_font());
  setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void PaneView::show_text(const PaneText& text) {
  if (text.revision() == shown_revision_) return;
  shown_revision_ = text.revision();
  QString shown = QString::fromUtf8(text.whole_text());
  // The pane holds CR LF separators; the widget wants bare line breaks, and a final line end
  // shows as the empty line after it, as in any editor.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
}

}  // namespace korvani
