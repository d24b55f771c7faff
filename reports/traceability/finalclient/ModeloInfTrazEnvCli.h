#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace informes {

// The state of the final-client traceability report that is no control: the result table, the
// statement last sent and its texts for printing, and whether the login may record readings
// (the report's profile gives "LE").
class ModeloInfTrazEnvCli : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfTrazEnvCli(QObject* parent = nullptr) : QObject(parent) {}

    dataset::MemTable* Tabla() const { return m_tabla; }
    void setTabla(dataset::MemTable* tabla) { m_tabla = tabla; }

    bool Lectura() const { return m_lectura; }
    void setLectura(bool lectura) { m_lectura = lectura; }

    const QString& Consulta() const { return m_consulta; }
    const QString& TextoFecha() const { return m_fecha; }
    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    void setConsultaEnviada(const QString& consulta, const QString& fecha, const QString& desde, const QString& hasta)
    {
        m_consulta = consulta;
        m_fecha = fecha;
        m_desde = desde;
        m_hasta = hasta;
    }

private:
    dataset::MemTable* m_tabla = nullptr;
    bool m_lectura = false;
    QString m_consulta;
    QString m_fecha, m_desde, m_hasta;
};

} // namespace informes
