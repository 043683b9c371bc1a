/*
 * Builds the menus, popups, toolbars, status bar and docked panels of a QMainWindow from plain
 * layout data, and wraps each entry as a BarTool that ToolCollection and BandCollection look up by
 * key. Build works in two passes. It first creates every band and places the toolbars by area and
 * row. It then creates or reuses the tools of each band through MakeTool, MakeBox and Place. User
 * input comes back through the control object: QAction triggers raise ToolClick, committed box
 * edits pass through UserCommit to ToolChange, and an event filter turns key presses in boxes into
 * ToolKeyDown and a window close into CloseQuery. BarTool's writing_ and committed_ keep program
 * writes from being reported as user changes, and a one-second timer refreshes date and time
 * panels.
 */
#include "controls/ToolBarControl.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace controls {

namespace {

// Builds, for example, `ToolBarControl: no tool keyed "3" in band "main"`; with an empty where the
// band part is dropped. Being noreturn lets callers dereference right after the check.
[[noreturn]] void MissingKey(const char* what, const QString& key, const QString& where) {
  throw std::out_of_range(
      QStringLiteral("ToolBarControl: no %1 keyed \"%2\"%3")
          .arg(QLatin1String(what), key, where.isEmpty() ? QString() : QStringLiteral(" in band \"%1\"").arg(where))
          .toStdString());
}

[[noreturn]] void BadListIndex(int index, const QString& key) {
  throw std::out_of_range(
      QStringLiteral("ToolBarControl: list index %1 out of range for tool \"%2\"").arg(index).arg(key).toStdString());
}

// Raised for layouts that Build refuses, as opposed to the out_of_range of the keyed lookups.
[[noreturn]] void LayoutError(const QString& message) {
  throw std::logic_error(("ToolBarControl layout: " + message).toStdString());
}

// The kinds that live in a label-plus-widget box; MakeTool allows them in toolbars only.
bool IsBox(ToolKind k) {
  return k == ToolKind::EditableCombo || k == ToolKind::DropDownCombo || k == ToolKind::EditBox;
}

// The kinds that own a QAction; only these may be listed in more than one band, all occurrences
// sharing that one action.
bool HasAction(ToolKind k) {
  return k == ToolKind::Command || k == ToolKind::CheckButton || k == ToolKind::SubBandOpener;
}

// Uses the default locale's short format. TickClocks compares this text every second and rewrites
// only on a change, so a time panel changes about once a minute.
QString ClockText(StatusClock clock) {
  const QLocale locale;
  if (clock == StatusClock::Date) return locale.toString(QDate::currentDate(), QLocale::ShortFormat);
  return locale.toString(QTime::currentTime(), QLocale::ShortFormat);
}

}  // namespace

// ---- collections ----

BarTool& ToolCollection::Item(const QString& key) const {
  // Finds the first tool added under the key, since Add never replaces an entry in byKey_.
  auto it = byKey_.constFind(key);
  if (it == byKey_.constEnd()) MissingKey("tool", key, owner_);
  return **it;
}

BarTool& ToolCollection::At(int index) const {
  // An index out of range is reported as the key, with the band's name when this collection
  // belongs to a band; the control's own collection has an empty owner_.
  if (index < 0 || index >= Count()) MissingKey("tool", QString::number(index), owner_);
  return *tools_[static_cast<size_t>(index)];
}

void ToolCollection::Add(BarTool* tool) {
  tools_.push_back(tool);
  // tools_ keeps every addition, including separators and repeated keys, so Count and At see them
  // all; Item only reaches the first tool of a key.
  if (!byKey_.contains(tool->Name())) byKey_.insert(tool->Name(), tool);
}

BarBand& BandCollection::Item(const QString& key) const {
  auto it = byKey_.constFind(key);
  if (it == byKey_.constEnd()) MissingKey("band", key, QString());
  return **it;
}

BarBand& BandCollection::At(int index) const {
  if (index < 0 || index >= Count()) MissingKey("band", QString::number(index), QString());
  return *bands_[static_cast<size_t>(index)];
}

// ---- tool ----

void BarTool::ShowCaption() {
  // An empty caption falls back to shownText_, so Caption() stays empty while text is shown. The
  // tooltip drops every '&', so "&Find" shows as "Find".
  const QString shown = caption_.isEmpty() ? shownText_ : caption_;
  if (action_) action_->setText(shown);
  if (label_) label_->setText(shown);
  if (QWidget* w = Widget()) w->setToolTip(QString(shown).remove(QLatin1Char('&')));
}

void BarTool::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowCaption();
}

QString BarTool::Text() const {
  // Boxes report what their widget shows right now; every other kind returns the stored text_.
  if (combo_) return combo_->currentText();
  if (edit_) return edit_->text();
  return text_;
}

void BarTool::SetText(const QString& text) {
  // While writing_ is set, UserCommit ignores the signals the widget raises during this write.
  writing_ = true;
  if (combo_) {
    // With no exact match the index is -1 and the selection clears; an editable combo then still
    // shows the text, while a drop-down combo shows nothing.
    const int index = combo_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo_->setCurrentIndex(index);
    if (combo_->isEditable()) combo_->setEditText(text);
  } else if (edit_) {
    edit_->setText(text);
  } else {
    text_ = text;
  }
  // Takes the baseline from what the widget actually shows, so a drop-down combo given a text it
  // lacks records the empty text.
  committed_ = Text();
  writing_ = false;
}

bool BarTool::Checked() const {
  // For check buttons the action is the truth, because a user click toggles it; the other kinds
  // answer from checked_.
  if (kind_ == ToolKind::CheckButton && action_) return action_->isChecked();
  return checked_;
}

void BarTool::SetChecked(bool checked) {
  checked_ = checked;
  // An opener's action only stores checked_ and stays uncheckable, so its menu button keeps its
  // plain look.
  if (action_ && kind_ != ToolKind::SubBandOpener) {
    // A tool becomes checkable once the program marks it, so plain commands keep
    // the look of plain buttons.
    action_->setCheckable(true);
    action_->setChecked(checked);
  }
}

void BarTool::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (action_) action_->setEnabled(enabled);
  if (box_) box_->setEnabled(enabled);
  // A box's label follows the box as its child; only a label without a box, a status panel, is
  // switched on its own.
  if (label_ && !box_) label_->setEnabled(enabled);
  // control_ is switched only once a docked panel has been attached.
  if (dock_ && control_) control_->setEnabled(enabled);
}

void BarTool::SetControl(QWidget* control) {
  // dock_ is set only by Place for a ControlHost in a docked panel, so every other tool throws
  // here. A null control empties the panel, and a new control takes the tool's current enabled
  // state.
  if (kind_ != ToolKind::ControlHost || !dock_)
    throw std::logic_error(("ToolBarControl: tool \"" + key_ + "\" cannot host a control").toStdString());
  control_ = control;
  dock_->setWidget(control);
  if (control) control->setEnabled(enabled_);
}

void BarTool::SetIcon(const QIcon& icon) {
  // Has no effect on kinds that have no action.
  if (action_) action_->setIcon(icon);
}

QWidget* BarTool::Widget() const {
  // Returns null for kinds that have no box.
  if (combo_) return combo_;
  return edit_;
}

// member names the calling member in the error message.
QComboBox* BarTool::ComboOrThrow(const char* member) const {
  if (!combo_)
    throw std::logic_error(QStringLiteral("ToolBarControl: %1 of \"%2\", which is no combo box")
                               .arg(QLatin1String(member), key_)
                               .toStdString());
  return combo_;
}

void BarTool::AddItem(const QString& text) {
  QComboBox* combo = ComboOrThrow("AddItem");
  writing_ = true;
  // An empty combo selects its first entry by itself; the program did not ask for that.
  const int index = combo->currentIndex();
  const QString shown = combo->currentText();
  combo->addItem(text);
  if (combo->currentIndex() != index) combo->setCurrentIndex(index);
  if (combo->isEditable() && combo->currentText() != shown) combo->setEditText(shown);
  writing_ = false;
}

int BarTool::ListIndex() const {
  if (!combo_) return -1;
  const int index = combo_->currentIndex();
  // A typed text that is no entry leaves no entry selected.
  if (index >= 0 && combo_->isEditable() && combo_->itemText(index) != combo_->currentText()) return -1;
  return index;
}

void BarTool::SetListIndex(int index) {
  QComboBox* combo = ComboOrThrow("ListIndex");
  // Accepts -1 to clear the selection, where itemText(-1) gives an empty text for an editable
  // combo. Any other value outside [0, count) throws.
  if (index < -1 || index >= combo->count()) BadListIndex(index, key_);
  writing_ = true;
  combo->setCurrentIndex(index);
  if (combo->isEditable()) combo->setEditText(combo->itemText(index));
  committed_ = Text();
  writing_ = false;
}

// Gives 0 instead of throwing for tools that are no combo.
int BarTool::ListCount() const { return combo_ ? combo_->count() : 0; }

QString BarTool::List(int index) const {
  QComboBox* combo = ComboOrThrow("List");
  if (index < 0 || index >= combo->count()) BadListIndex(index, key_);
  return combo->itemText(index);
}

// ---- control ----

ToolBarControl::ToolBarControl(QObject* parent) : QObject(parent) {}

ToolBarControl::~ToolBarControl() {
  // window_ is a QPointer, so a window already destroyed is skipped.
  if (window_) window_->removeEventFilter(this);
}

void ToolBarControl::Build(QMainWindow& window, const ToolBarLayout& layout) {
  // Only Build sets window_, so a second call throws before it touches anything.
  if (window_) LayoutError(QStringLiteral("Build runs once"));
  window_ = &window;

  // Every band first, so that an opener may name a popup that comes later.
  for (const BandLayout& bl : layout.bands) {
    // A repeated band key throws before anything is made for it.
    if (bands_.Exists(bl.key)) LayoutError(QStringLiteral("band \"%1\" twice").arg(bl.key));
    auto band = std::make_unique<BarBand>();
    band->key_ = bl.key;
    band->caption_ = bl.caption;
    band->kind_ = bl.kind;
    // Puts the band key into the error messages of this band's lookups.
    band->tools_.owner_ = bl.key;
    switch (bl.kind) {
      case BandKind::Popup:
        // Menus, toolbars and docks are parented to the window, which owns them; BarBand only
        // holds QPointers to them.
        band->menu_ = new QMenu(bl.caption, &window);
        band->menu_->setObjectName(bl.key);
        break;
      case BandKind::ToolBar:
        band->toolBar_ = new QToolBar(bl.caption, &window);
        band->toolBar_->setObjectName(bl.key);
        // Matches the smaller of the two sizes that PaintedIcon draws.
        band->toolBar_->setIconSize(QSize(16, 16));
        break;
      case BandKind::DockedPanel:
        band->dock_ = new QDockWidget(bl.caption, &window);
        band->dock_->setObjectName(bl.key);
        // No close box: nothing in the menus would bring the panel back.
        band->dock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        band->dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        // Docked panels start on the left and may move only between the left and right areas.
        window.addDockWidget(Qt::LeftDockWidgetArea, band->dock_);
        break;
      // Both kinds use the window's single built-in bar and only name it, so two such bands would
      // share one bar.
      case BandKind::MenuBar: window.menuBar()->setObjectName(bl.key); break;
      case BandKind::StatusBar: window.statusBar()->setObjectName(bl.key); break;
    }
    // Registered in layout order and by key; ownership stays in ownedBands_.
    bands_.bands_.push_back(band.get());
    bands_.byKey_.insert(bl.key, band.get());
    ownedBands_.push_back(std::move(band));
  }

  // Toolbars are placed on the window before any tool is added to them.
  PlaceToolBars(window, layout);

  for (const BandLayout& bl : layout.bands) {
    BarBand& band = bands_.Item(bl.key);
    for (const ToolLayout& tl : bl.tools) {
      BarTool* tool = nullptr;
      // A repeated key reuses the tool if the kind matches and it has an action, so one command
      // can stand in a menu and on a toolbar with one QAction. Separators are always new, and
      // boxes, panels and hosts own a single widget, so they cannot repeat.
      if (tl.kind != ToolKind::Separator && tools_.Exists(tl.key)) {
        tool = &tools_.Item(tl.key);
        if (tool->kind_ != tl.kind) LayoutError(QStringLiteral("tool \"%1\" has two kinds").arg(tl.key));
        if (!HasAction(tl.kind)) LayoutError(QStringLiteral("tool \"%1\" can stand in one band only").arg(tl.key));
      } else {
        tool = MakeTool(tl, bl.kind, bl.key);
        tools_.Add(tool);
      }
      // Each occurrence is listed in its band and placed, even for a reused tool.
      band.tools_.Add(tool);
      Place(band, *tool, tl);
    }
  }

  // This filter catches window close events; the key filters on boxes were installed by MakeBox.
  window.installEventFilter(this);
  // The timer exists only when some status panel shows a clock; it is parented to the control.
  if (!clocks_.empty()) {
    clockTimer_ = new QTimer(this);
    connect(clockTimer_, &QTimer::timeout, this, &ToolBarControl::TickClocks);
    clockTimer_->start(1000);
  }
}

void ToolBarControl::PlaceToolBars(QMainWindow& window, const ToolBarLayout& layout) {
  std::vector<const BandLayout*> bars;
  for (const BandLayout& bl : layout.bands)
    if (bl.kind == BandKind::ToolBar) bars.push_back(&bl);
  // Sorts stably by area, then row, so bars of one row keep layout order. For example, Top/1 A,
  // Top/0 B, Top/0 C becomes B, C, a break, then A.
  std::stable_sort(bars.begin(), bars.end(), [](const BandLayout* a, const BandLayout* b) {
    return std::pair(int(a->area), a->row) < std::pair(int(b->area), b->row);
  });
  const BandLayout* previous = nullptr;
  for (const BandLayout* bl : bars) {
    // A break goes only between neighbours of one area whose rows differ. Rows need not be
    // consecutive: rows 0 and 5 give a single break.
    if (previous && previous->area == bl->area && previous->row != bl->row) window.addToolBarBreak(bl->area);
    // Bars on the left or right side are turned vertical before they are added.
    if (bl->area == Qt::LeftToolBarArea || bl->area == Qt::RightToolBarArea)
      bands_.Item(bl->key).toolBar_->setOrientation(Qt::Vertical);
    window.addToolBar(bl->area, bands_.Item(bl->key).toolBar_);
    previous = bl;
  }
}

BarTool* ToolBarControl::MakeTool(const ToolLayout& tl, BandKind where, const QString& band) {
  auto owned = std::make_unique<BarTool>();
  BarTool* tool = owned.get();
  // Ownership is taken before any checks, so a tool whose layout then throws is still freed with
  // the control.
  ownedTools_.push_back(std::move(owned));
  tool->key_ = tl.key;
  tool->kind_ = tl.kind;
  tool->caption_ = tl.caption;
  tool->shownText_ = tl.shownText;
  tool->clock_ = tl.clock;

  const bool inMenu = where == BandKind::MenuBar || where == BandKind::Popup;
  // Placement rules: boxes go only in toolbars, status panels only in the status bar, hosts only
  // in docked panels, and action tools only in menus or toolbars.
  if (IsBox(tl.kind) && where != BandKind::ToolBar)
    LayoutError(QStringLiteral("box \"%1\" outside a toolbar (band \"%2\")").arg(tl.key, band));
  if (tl.kind == ToolKind::StatusPanel && where != BandKind::StatusBar)
    LayoutError(QStringLiteral("status panel \"%1\" outside the status bar").arg(tl.key));
  if (tl.kind == ToolKind::ControlHost && where != BandKind::DockedPanel)
    LayoutError(QStringLiteral("host \"%1\" outside a docked panel").arg(tl.key));
  if (HasAction(tl.kind) && !inMenu && where != BandKind::ToolBar)
    LayoutError(QStringLiteral("button \"%1\" in band \"%2\"").arg(tl.key, band));

  if (HasAction(tl.kind)) {
    // Parented to the control, not to a widget, so the one action can sit in several bands.
    tool->action_ = new QAction(this);
    tool->action_->setObjectName(tl.key);
    // An explicit icon wins over the colour swatch; with neither the action has no icon.
    if (!tl.icon.isNull())
      tool->action_->setIcon(tl.icon);
    else if (tl.iconColor.isValid())
      tool->action_->setIcon(SwatchIcon(tl.iconColor));
    if (tl.kind == ToolKind::SubBandOpener) {
      // Works for a popup listed later in the layout, because all bands already exist.
      if (!bands_.Exists(tl.subBand) || bands_.Item(tl.subBand).kind_ != BandKind::Popup)
        LayoutError(QStringLiteral("\"%1\" opens \"%2\", which is no popup band").arg(tl.key, tl.subBand));
      // An opener gets no triggered connection, so it never raises ToolClick.
      tool->action_->setMenu(bands_.Item(tl.subBand).menu_.data());
    } else {
      if (tl.kind == ToolKind::CheckButton) tool->action_->setCheckable(true);
      if (!tl.shortcuts.isEmpty()) tool->action_->setShortcuts(tl.shortcuts);
      connect(tool->action_, &QAction::triggered, this, [this, tool](bool) {
        // Only the check buttons change their own mark; the others keep the
        // mark the program set.
        if (tool->kind_ != ToolKind::CheckButton && tool->action_->isCheckable())
          tool->action_->setChecked(tool->checked_);
        emit ToolClick(*tool);
      });
    }
    // Runs after the action is configured; for a Command, SetChecked is what makes it checkable.
    if (tl.checked) tool->SetChecked(true);
  } else if (IsBox(tl.kind)) {
    MakeBox(*tool, tl);
  } else if (tl.kind == ToolKind::StatusPanel) {
    tool->label_ = new QLabel;
    tool->label_->setObjectName(tl.key);
    tool->label_->setContentsMargins(4, 0, 4, 0);
    if (tl.clock != StatusClock::None) {
      // The caption is set from the clock at once, and TickClocks then keeps it current.
      tool->caption_ = ClockText(tl.clock);
      clocks_.push_back(tool);
    }
  }
  // A box's text was already written by SetText in MakeBox, so text_ is set only for the other
  // kinds.
  if (!IsBox(tl.kind)) tool->text_ = tl.text;
  if (tl.kind != ToolKind::CheckButton && tl.kind != ToolKind::Command) tool->checked_ = tl.checked;
  // Runs after the label and action exist, so the caption reaches the box's label or becomes the
  // action's text.
  tool->ShowCaption();
  return tool;
}

void ToolBarControl::MakeBox(BarTool& tool, const ToolLayout& tl) {
  // The box holds the label and the widget; it has no parent until the toolbar takes it in Place.
  tool.box_ = new QWidget;
  tool.box_->setObjectName(tl.key + QStringLiteral("Box"));
  auto* row = new QHBoxLayout(tool.box_);
  row->setContentsMargins(4, 0, 2, 0);
  row->setSpacing(3);
  tool.label_ = new QLabel;
  row->addWidget(tool.label_);
  QWidget* focus = nullptr;
  if (tl.kind == ToolKind::EditBox) {
    tool.edit_ = new QLineEdit;
    tool.edit_->setObjectName(tl.key);
    if (tl.boxChars > 0)
      tool.edit_->setFixedWidth(tool.edit_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * tl.boxChars + 12);
    row->addWidget(tool.edit_);
    connect(tool.edit_, &QLineEdit::editingFinished, this, [this, t = &tool] { UserCommit(*t); });
    focus = tool.edit_;
  } else {
    auto* combo = new QComboBox;
    tool.combo_ = combo;
    combo->setObjectName(tl.key);
    combo->setEditable(tl.kind == ToolKind::EditableCombo);
    if (tl.boxChars > 0) {
      // Sizes the combo from the character count instead of from its entries.
      combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      combo->setMinimumContentsLength(tl.boxChars);
    }
    combo->setMaxVisibleItems(16);
    if (combo->isEditable()) {
      // Typed text stays what it is: no entries added on Enter, no completion
      // that would turn "12" into "125".
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      // An editable combo commits when its line edit is left or Enter is pressed. activated also
      // commits a chosen entry, and UserCommit drops whichever report brings no new text.
      connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, t = &tool] { UserCommit(*t); });
      focus = combo->lineEdit();
    } else {
      focus = combo;
    }
    // activated fires on user choices only, not on setCurrentIndex.
    connect(combo, &QComboBox::activated, this, [this, t = &tool](int) { UserCommit(*t); });
    row->addWidget(combo);
  }
  // As the buddy, a mnemonic in the caption moves focus into the box.
  tool.label_->setBuddy(tool.Widget());
  // The key filter sits on the widget that has the focus only, so that a key the
  // line edit passes on to its combo is not reported twice.
  focus->installEventFilter(this);
  keyWatch_.insert(focus, &tool);
  // Removing the entry on destruction keeps a dead widget from being matched in eventFilter.
  connect(focus, &QObject::destroyed, this, [this, focus] { keyWatch_.remove(focus); });

  // Runs after the connections are made, but AddItem and SetText set writing_, so no ToolChange is
  // raised; SetText also sets the first committed_.
  for (const QString& entry : tl.list) tool.AddItem(entry);
  tool.SetText(tl.text);
}

void ToolBarControl::Place(BarBand& band, BarTool& tool, const ToolLayout& tl) {
  switch (band.kind_) {
    case BandKind::MenuBar:
      // Openers added here show their popup as a menu-bar title.
      if (tool.kind_ == ToolKind::Separator)
        window_->menuBar()->addSeparator();
      else
        window_->menuBar()->addAction(tool.action_);
      break;
    case BandKind::Popup:
      if (tool.kind_ == ToolKind::Separator)
        band.menu_->addSeparator();
      else
        band.menu_->addAction(tool.action_);
      break;
    case BandKind::ToolBar:
      if (tool.kind_ == ToolKind::Separator) {
        band.toolBar_->addSeparator();
      } else if (IsBox(tool.kind_)) {
        band.toolBar_->addWidget(tool.box_);
      } else {
        band.toolBar_->addAction(tool.action_);
        if (tool.kind_ == ToolKind::SubBandOpener) {
          if (auto* button = qobject_cast<QToolButton*>(band.toolBar_->widgetForAction(tool.action_)))
            button->setPopupMode(QToolButton::InstantPopup);
        }
      }
      break;
    case BandKind::StatusBar:
      // Only status panels are placed; other kinds listed in a status bar show nothing. A stretch
      // of 1 takes the free width.
      if (tool.kind_ == ToolKind::StatusPanel) window_->statusBar()->addWidget(tool.label_, tl.stretch ? 1 : 0);
      break;
    case BandKind::DockedPanel:
      if (tool.kind_ == ToolKind::ControlHost) {
        // The loop also sees tools listed before this one, so a second host in the same panel
        // throws.
        for (BarTool* other : band.tools_.tools_)
          if (other != &tool && other->kind_ == ToolKind::ControlHost)
            LayoutError(QStringLiteral("docked panel \"%1\" hosts one control only").arg(band.key_));
        // This is the only place dock_ is set, and it is what enables SetControl.
        tool.dock_ = band.dock_;
      }
      break;
  }
}

void ToolBarControl::UserCommit(BarTool& tool) {
  // For example, picking "12" while committed_ is already "12" raises nothing. Typing "15" and
  // pressing Enter reports once, even if leaving the box afterwards fires editingFinished again.
  if (tool.writing_) return;
  const QString now = tool.Text();
  if (now == tool.committed_) return;
  tool.committed_ = now;
  emit ToolChange(tool);
}

void ToolBarControl::TickClocks() {
  for (BarTool* tool : clocks_) {
    const QString now = ClockText(tool->clock_);
    // SetCaption runs only on a change, which also refreshes the tooltip.
    if (now != tool->caption_) tool->SetCaption(now);
  }
}

bool ToolBarControl::eventFilter(QObject* watched, QEvent* event) {
  // CloseQuery is raised and the event is passed on untouched.
  if (watched == window_ && event->type() == QEvent::Close) {
    bool cancel = false;
    emit CloseQuery(cancel);
    return false;  // the window's own closeEvent follows and applies the answer
  }
  if (event->type() == QEvent::KeyPress) {
    auto it = keyWatch_.constFind(watched);
    if (it != keyWatch_.constEnd()) {
      // Only the watched focus widgets of boxes report keys; the code is passed by reference to
      // the handlers.
      int code = VirtualKeyCode(static_cast<QKeyEvent*>(event)->key());
      emit ToolKeyDown(**it, code);
    }
  }
  // Returns the base result, so the key still reaches the box after ToolKeyDown.
  return QObject::eventFilter(watched, event);
}

int VirtualKeyCode(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
      qtKey == Qt::Key_Space)
    return qtKey;  // Qt uses the upper-case ASCII codes here, as Windows does
  // For example, F1 is 112 and F24 is 135.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    // Shift+Tab reports the same code as Tab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Keys without an entry above keep Qt's value.
    default: return qtKey;
  }
}

namespace {

// Paints its icon's two sizes when the icon is first asked for anything, the pixmaps it
// would have had from the start: icons that only a menu shows are drawn when it first
// opens, not all at start-up, where painting every icon was a large share.
class PaintedIconEngine : public QIconEngine {
 public:
  // paint_ is kept until the icon is first used.
  explicit PaintedIconEngine(std::function<void(QPainter&, int)> paint) : paint_(std::move(paint)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Each override goes through Icon(), so the first query of any kind draws the pixmaps.
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The copy carries paint_ and, if already drawn, icon_.
  QIconEngine* clone() const override { return new PaintedIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (icon_.isNull()) {
      // Draws at 16 and 32 pixels on transparent pixmaps; QIcon scales from these for other sizes.
      for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint_(p, size);
        p.end();
        icon_.addPixmap(pixmap);
      }
    }
    return icon_;
  }

  std::function<void(QPainter&, int)> paint_;
  QIcon icon_;
};

}  // namespace

// QIcon takes ownership of the engine.
QIcon PaintedIcon(std::function<void(QPainter&, int)> paint) { return QIcon(new PaintedIconEngine(std::move(paint))); }

QIcon SwatchIcon(const QColor& color) {
  return PaintedIcon([color](QPainter& p, int size) {
    // At 16 px the inset is 2 and the box is 11 by 11 at (2,2). The one-pixel frame ends at pixel
    // 13, leaving a 2 px margin on every side; at 32 px the margin is 4.
    const int inset = size / 8;
    const QRect box(inset, inset, size - 2 * inset - 1, size - 2 * inset - 1);
    p.fillRect(box, color);
    p.setPen(QColor(96, 96, 96));
    p.drawRect(box);
  });
}

}  // namespace controls
