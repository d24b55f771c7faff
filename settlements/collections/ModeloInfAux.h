#pragma once

#include "settlements/collections/FiltroInfAux.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace dataset {
class MemTable;
}

namespace liquidaciones {

// How the report was opened: from the main window, or as the collections maintenance's picker.
enum class TApertura { AperNormal, AperConsulta };

// The collections report's state: its mode, kind and opening, the filter its pages write, the
// all-marked flag, the mode's table and the texts the last query left for printing.
class ModeloInfAux : public QObject {
    Q_OBJECT

public:
    explicit ModeloInfAux(QObject* padre = nullptr);

    TModoInfAux Modo() const { return m_modo; }
    void setModo(TModoInfAux modo) { m_modo = modo; }
    QChar Tipo() const { return m_filtro.tipo; }
    void setTipo(QChar tipo) { m_filtro.tipo = tipo; }
    TApertura Apertura() const { return m_apertura; }
    void setApertura(TApertura a) { m_apertura = a; }
    FiltroInfAux& Filtro() { return m_filtro; }
    bool& TodosMarcados() { return m_todosMarcados; }
    // The mode's table of the consultation module.
    dataset::MemTable& Tabla() const;

    static UsuarioInfAux Usuario();
    QueryFragment Consulta() const;
    // Fetches the rows of a valid text and keeps the range texts and the date kind's caption; true
    // when the cap of rows came back (the user was told).
    bool Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta);
    // The last query again (after an operation the server refused).
    void Refresca();

    // The row a picker's double click or Enter chose: its charge branch, origin branch and note.
    const QStringList& Elegida() const { return m_elegida; }
    void Elige(const dataset::MemTable& filas);

    const QString& TextoDesde() const { return m_desde; }
    const QString& TextoHasta() const { return m_hasta; }
    const QString& TextoFecha() const { return m_fecha; }

private:
    TModoInfAux m_modo = TModoInfAux::moInforme;
    TApertura m_apertura = TApertura::AperNormal;
    FiltroInfAux m_filtro;
    bool m_todosMarcados = false;
    QString m_desde, m_hasta, m_fecha, m_texto;
    QStringList m_elegida;
};

} // namespace liquidaciones
