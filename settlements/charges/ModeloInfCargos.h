#pragma once

#include "settlements/charges/FiltroInfCargos.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace liquidaciones {

// The charges report's state: its use (Modal: the charge window's search), the filter its pages
// write, the result table, the texts the last query left for printing and the row a search chose.
class ModeloInfCargos : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfCargos(dataset::MemTable& tabla, QObject* padre = nullptr);

    bool Modal() const { return m_modal; }
    void setModal(bool on) { m_modal = on; }
    FiltroInfCargos& Filtro() { return m_filtro; }
    dataset::MemTable& Tabla() const { return m_tabla; }

    // The session's user.
    static UsuarioInfCargos Usuario();
    // The text of the filter the pages wrote, for the session's user and visibility.
    ConsultaCargos Consulta() const;
    // Fetches the rows of a valid text and keeps the date texts and the
    // date kind's caption; true when the cap of rows came back (the user was told).
    bool Aplica(const ConsultaCargos& consulta, const QString& desde, const QString& hasta);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    // "Fecha cargo" or "Fec. últ. estado", by the date kind of the last query.
    const QString& TextoFecha() const { return m_fecha; }

    // The current row's code and branches, kept when a search ends with it.
    void EligeFila();
    const QString& CodCargo() const { return m_codCargo; }
    const QString& AgeCarga() const { return m_ageCarga; }
    const QString& AgeSop() const { return m_ageSop; }

private:
    dataset::MemTable& m_tabla;
    bool m_modal = false;
    FiltroInfCargos m_filtro;
    QString m_desde, m_hasta, m_fecha;
    QString m_codCargo, m_ageCarga, m_ageSop;
};

} // namespace liquidaciones
