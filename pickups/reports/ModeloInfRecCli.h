#pragma once

#include "pickups/reports/FiltroInfRecCli.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace recogidas {

// The state of the pickup validation that is not a control: the filter settings the pages write
// (the fragment is built from them), the fragment and the print texts of the last valid filter,
// the right to validate and the result table the grid shows. Pages read and change it; nothing
// else keeps that state. The rows carry no marks of their own: "Validar todos" takes the rows
// the grid shows.
class ModeloInfRecCli : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfRecCli(QObject* parent = nullptr) : QObject(parent) {}

    // The settings as the pages wrote them last.
    FiltroInfRecCli& Filtro() { return m_filtro; }
    const FiltroInfRecCli& Filtro() const { return m_filtro; }

    // tbInfValRec.
    dataset::MemTable* Tabla() const { return m_tabla; }
    void setTabla(dataset::MemTable* tabla) { m_tabla = tabla; }

    // The menu entry's writing right ("LE"), which "Validar todos" needs.
    bool PermisoValidar() const { return m_permisoValidar; }
    void setPermisoValidar(bool on) { m_permisoValidar = on; }

    // The fragment of the last valid filter, and its texts for the print: the date's caption
    // ("Fecha recogida" or "Fecha solicitud"), "Desde" and "Hasta".
    const QString& Consulta() const { return m_consulta; }
    const QString& TextoFecha() const { return m_fecha; }
    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    void setConsultaEnviada(const QString& consulta, const FiltroInfRecCli& filtro);

private:
    FiltroInfRecCli m_filtro;
    dataset::MemTable* m_tabla = nullptr;
    bool m_permisoValidar = false;
    QString m_consulta;
    QString m_fecha;
    QString m_desde;
    QString m_hasta;
};

} // namespace recogidas
