#pragma once

#include "platform/core/DateTime.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QLocale>

#include <memory>
#include <vector>

// A shipments-like table for the grid tests, and the settings they pin.
struct GridTestRow {
    const char* cod;
    const char* pob;
    int bultos;
    double importe;
    int year, month, day;
    bool activo;
};

inline const std::vector<GridTestRow>& gridTestRows()
{
    static const std::vector<GridTestRow> rows = {
        {"000001", "MADRID", 3, 120.50, 2024, 1, 5, true},
        {"000002", "SEVILLA", 1, 15.00, 2024, 1, 5, false},
        {"000003", "MADRID", 7, 999.99, 2024, 2, 1, true},
        {"000004", "BARCELONA", 2, -20.25, 2024, 2, 3, true},
        {"000005", "SEVILLA", 0, 0.0, 2024, 3, 9, false},
        {"000006", "MADRID", 4, 1234.56, 2024, 3, 9, true},
        {"000007", "O'DONNELL", 5, 60.00, 2023, 12, 31, true},
        {"000008", "BARCELONA", 9, 5.05, 2024, 1, 5, false},
    };
    return rows;
}

inline std::unique_ptr<dataset::MemTable> makeGridTestTable()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setObjectName(QStringLiteral("tbEnvios"));
    t->setFields(dataset::FieldDefParser::parse(QString::fromUtf8(
        "V_COD t6 K label \"Código\"; V_POB t30 label \"Población\"; I_BULTOS i; F_IMPORTE r; D_FECHA dt; B_ACTIVO b; V_NULO t5")));
    t->open();
    for (const GridTestRow& r : gridTestRows()) {
        t->append();
        t->setValue(QStringLiteral("V_COD"), QString::fromUtf8(r.cod));
        t->setValue(QStringLiteral("V_POB"), QString::fromUtf8(r.pob));
        t->setValue(QStringLiteral("I_BULTOS"), r.bultos);
        t->setValue(QStringLiteral("F_IMPORTE"), r.importe);
        t->setValue(QStringLiteral("D_FECHA"), *core::DateTime::fromParts(r.year, r.month, r.day));
        t->setValue(QStringLiteral("B_ACTIVO"), r.activo);
        t->post();
    }
    t->first();
    return t;
}

// The columns of the shipments view over the test table.
struct GridTestColumns {
    widgets::GridColumn* cod = nullptr;
    widgets::GridColumn* pob = nullptr;
    widgets::GridColumn* bultos = nullptr;
    widgets::GridColumn* importe = nullptr;
    widgets::GridColumn* fecha = nullptr;
    widgets::GridColumn* activo = nullptr;
};

// Names the view "grdEnvios", shows the table in it and adds its columns (B_ACTIVO a check box).
inline GridTestColumns showGridTestTable(widgets::GridTableView& view, dataset::MemTable* table)
{
    namespace ColumnTag = widgets::ColumnTag;
    view.setObjectName(QStringLiteral("grdEnvios"));
    view.setTable(table);
    GridTestColumns c;
    c.cod = view.addColumn(QStringLiteral("grdEnviosV_COD"), QStringLiteral("V_COD"));
    c.pob = view.addColumn(QStringLiteral("grdEnviosV_POB"), QStringLiteral("V_POB"));
    c.bultos = view.addColumn(QStringLiteral("grdEnviosI_BULTOS"), QStringLiteral("I_BULTOS"), QStringLiteral("Bultos"), ColumnTag::Entero);
    c.importe = view.addColumn(QStringLiteral("grdEnviosF_IMPORTE"), QStringLiteral("F_IMPORTE"), QStringLiteral("Importe"), ColumnTag::Moneda);
    c.fecha = view.addColumn(QStringLiteral("grdEnviosD_FECHA"), QStringLiteral("D_FECHA"), QStringLiteral("Fecha"), ColumnTag::Fecha);
    c.activo = view.addColumn(QStringLiteral("grdEnviosB_ACTIVO"), QStringLiteral("B_ACTIVO"), QStringLiteral("Activo"));
    c.activo->setKind(widgets::GridColumn::Kind::CheckBox);
    return c;
}

// Pins the Spanish locale and the default display formats for a test.
class PinnedFormats {
public:
    PinnedFormats() : m_locale(QLocale()), m_formats(widgets::displayFormats())
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        widgets::setDisplayFormats(widgets::DisplayFormats());
    }
    ~PinnedFormats()
    {
        QLocale::setDefault(m_locale);
        widgets::setDisplayFormats(m_formats);
    }
    PinnedFormats(const PinnedFormats&) = delete;
    PinnedFormats& operator=(const PinnedFormats&) = delete;

private:
    QLocale m_locale;
    widgets::DisplayFormats m_formats;
};
