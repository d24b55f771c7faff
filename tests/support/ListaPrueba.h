#pragma once

#include "data/ListFormInterface.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QDialog>

#include <functional>

// A list form that shows nothing: it hands its table to a chooser, whose answer closes it. It keeps
// the menu entry it was opened under.
class ListaPrueba : public QDialog, public ListFormInterface, public dataset::GridView {
public:
    ListaPrueba(dataset::MemTable* tabla, std::function<bool(dataset::MemTable&)> elige) : m_tabla(tabla), m_elige(std::move(elige)) {}

    dataset::GridView& grdManBaseDatos() override { return *this; }
    void setModo(TModo) override {}
    void setNomMenu(const QString& nomMenu) override { NomMenu = nomMenu; }
    void setCaptionMenu(const QString& captionMenu) override { CaptionMenu = captionMenu; }
    bool muestraModal() override
    {
        if (!m_tabla->isActive())
            m_tabla->open();
        return m_elige(*m_tabla);
    }
    bool isDirectListForm() const override { return true; }

    dataset::MemTable* table() const override { return m_tabla; }
    bool hasColumn(const QString&) const override { return true; }
    QStringList sortedFields() const override { return {}; }
    void setSortOrder(const QString&, SortOrder) override {}
    void beginUpdate() override {}
    void endUpdate() override {}
    void focusFirstRow() override {}
    void setFocusedColumn(const QString&) override {}
    dataset::GridFilter filter() const override { return {}; }
    bool handlesFilterChanges() const override { return false; }
    bool hasCellDoubleClickHandler() const override { return false; }
    void cellDoubleClick() override {}

    QString NomMenu;
    QString CaptionMenu;

private:
    dataset::MemTable* m_tabla;
    std::function<bool(dataset::MemTable&)> m_elige;
};
