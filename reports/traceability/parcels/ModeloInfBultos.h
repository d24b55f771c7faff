#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace informes {

// The state of a parcel report that is no control: the result table, the statement last sent and
// its texts for printing (the date kind's caption, "Desde" and "Hasta"), empty before the first
// successful run.
class ModeloInfBultos : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfBultos(QObject* parent = nullptr) : QObject(parent) {}

    dataset::MemTable* Tabla() const { return m_tabla; }
    void setTabla(dataset::MemTable* tabla) { m_tabla = tabla; }

    const QString& Consulta() const { return m_consulta; }
    const QString& TextoFecha() const { return m_fecha; }
    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    void setConsultaEnviada(const QString& consulta) { m_consulta = consulta; }
    void setTextosImpresion(const QString& fecha, const QString& desde, const QString& hasta)
    {
        m_fecha = fecha;
        m_desde = desde;
        m_hasta = hasta;
    }

private:
    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QString m_fecha, m_desde, m_hasta;
};

} // namespace informes
