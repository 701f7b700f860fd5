#pragma once

#include <QWidget>

#include "inventory/category.h"

// Kinds of the panels the main window shows in its body.
enum class PanelKind { TypesOfBars, Job, Inventory };

// Base of the panels of the main window. The main window owns the one shown panel and
// lays it out in its body below the toolbar.
class CPanel : public QWidget {
    Q_OBJECT
public:
    explicit CPanel(QWidget* parent) : QWidget(parent) {}
    virtual PanelKind Kind() const = 0;
    // Takes into the data what is typed but not yet stored, before the program closes.
    virtual void CommitPendingEdits() {}
    // After the settings have been saved: the panel shows the new unit and currency.
    virtual void OnSettingsChanged() {}
    // After a category list changed.
    virtual void OnCategoryChanged(CategoryKind /*kind*/) {}
};
