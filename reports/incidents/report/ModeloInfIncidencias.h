#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace informes {

// The state of an incidents report (shipments or pickups) that is no control: whether it opened
// as the actions alert (until its first query has run), the central branch read at showing, the
// result table, the text last sent and its texts for printing. Pages and the host read and change
// it; nothing else keeps that state.
class ModeloInfIncidencias : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfIncidencias(QObject* parent = nullptr) : QObject(parent) {}

    bool Alerta() const { return m_alerta; }
    void setAlerta(bool alerta) { m_alerta = alerta; }

    // "CodAgeCentral", empty when missing.
    const QString& CodAgeCentral() const { return m_codAgeCentral; }
    void setCodAgeCentral(const QString& codigo) { m_codAgeCentral = codigo; }
    // Whether the branch is the central one (never while the variable is missing).
    bool EsCentral(const QString& codAgencia) const { return !m_codAgeCentral.isEmpty() && codAgencia == m_codAgeCentral; }

    dataset::MemTable* Tabla() const { return m_tabla; }
    void setTabla(dataset::MemTable* tabla) { m_tabla = tabla; }

    // The text last sent as "AddSQL", and its printing texts: the date kind's label, "Desde" and
    // "Hasta" (the label kept when the kind gives none).
    const QString& Consulta() const { return m_consulta; }
    const QString& TextoFecha() const { return m_fecha; }
    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    void setConsultaEnviada(const QString& consulta) { m_consulta = consulta; }
    void setTextosImpresion(const QString& fecha, const QString& desde, const QString& hasta);

private:
    bool m_alerta = false;
    QString m_codAgeCentral;
    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QString m_fecha, m_desde, m_hasta;
};

} // namespace informes
