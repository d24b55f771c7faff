#pragma once

#include "pickups/reports/FiltroInfRecogidas.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace recogidas {

// The state of the pickups report that is not a control: its use (report or modal search, the
// Tralvo search), " Recogidas a consultar ", the flag that every row is marked, the texts of the
// last query kept for printing, and the result table the grid shows. Pages and command parts read
// and change it; nothing else keeps that state.
class ModeloInfRecogidas : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfRecogidas(QObject* parent = nullptr) : QObject(parent) {}

    bool Modal() const { return m_modal; }
    void setModal(bool on) { m_modal = on; }
    // True: the report table (tbInfRecogidas), its print button and the bar "Otros"; false: the
    // search table (tbBusqRecogidas).
    bool Informe() const { return m_informe; }
    void setInforme(bool on) { m_informe = on; }
    bool BusquedaTralvo() const { return m_busquedaTralvo; }
    void setBusquedaTralvo(bool on) { m_busquedaTralvo = on; }

    RecogidasAConsultar Recogidas() const { return m_recogidas; }
    void setRecogidas(RecogidasAConsultar recogidas);
    // Whether " Recogidas a consultar " applies: user type "1".
    bool ConsultaPorAgencia() const { return m_porAgencia; }
    void setConsultaPorAgencia(bool on);

    // The all-marked flag of "Marcar todos", which the grid's marking flips.
    bool& MarcadosTodos() { return m_marcadosTodos; }

    // The result table: tbInfRecogidas or tbBusqRecogidas by Informe.
    dataset::MemTable* Tabla() const { return m_tabla; }
    void setTabla(dataset::MemTable* tabla) { m_tabla = tabla; }

    // The fragment of the last query sent, and its texts for printing: "Desde", "Hasta" and the
    // date kind's label (kept from an earlier query by "Último estado").
    const QString& Consulta() const { return m_consulta; }
    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoFecha() const { return m_fecha; }
    void setConsultaEnviada(const QString& consulta, const FiltroInfRecogidas& filtro);

Q_SIGNALS:
    // " Recogidas a consultar " changed, or whether it applies.
    void recogidasCambiado();

private:
    bool m_modal = false;
    bool m_informe = true;
    bool m_busquedaTralvo = false;
    RecogidasAConsultar m_recogidas = RecogidasAConsultar::ARealizar;
    bool m_porAgencia = false;
    bool m_marcadosTodos = false;
    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QString m_desde;
    QString m_hasta;
    QString m_fecha;
};

} // namespace recogidas
