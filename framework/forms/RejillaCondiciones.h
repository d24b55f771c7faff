#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class ComandosFormulario;
class QTableWidget;
class QToolButton;

// The criterion of a condition typed by the user: "Contiene:", "Comienza por:", "Es igual a:".
enum class CriterioCondicion { Contiene, ComienzaPor, EsIgual };

// One row of a grid of conditions: the position of its field among the "Campo" choices, its
// criterion, its value and its connection towards the next row that counts.
struct FilaCondicion {
    int campo = 0;
    CriterioCondicion criterio = CriterioCondicion::Contiene;
    QString valor;
    Connector conexion = Connector::And;
};

// The rows as a chain over the columns (by the row's field position): "Contiene:" as like
// '%value%', "Comienza por:" as like 'value%', "Es igual a:" as = 'value'; a row with an empty
// value (or a field out of range) has no condition, so the chain skips it with its connector.
QList<ChainLink> EnlacesCondiciones(const QList<FilaCondicion>& filas, const QStringList& columnas);

// How a report lays its grid of conditions: the "Campo" choices its rows start with, the caption
// of the connection's column, the rows it starts with, whether a navigator adds and deletes rows
// and whether the rows show their numbers.
struct DisposicionCondiciones {
    QStringList campos;
    QString conexion = QStringLiteral("Conexión Lógica");
    int filas = 0;
    bool navegador = true;
    bool numerosFila = false;
};

// The grid of conditions of a report's filter (objectName its system name, the table's that name
// followed by "Tabla"): the columns "Campo", "Criterio", "Valor" and the connection, each row a
// field, a criterion ("Contiene:" first), a value and "Y" or "O"; the navigator's buttons append a
// row (the first field, "Contiene:" and "Y") and delete the current one. It signals cambiada on
// each row added, removed or edited.
class RejillaCondiciones : public QWidget {
    Q_OBJECT

public:
    explicit RejillaCondiciones(const QString& nombre, QWidget* padre = nullptr);
    RejillaCondiciones(const QString& nombre, const DisposicionCondiciones& disposicion, QWidget* padre = nullptr);

    // The choices of "Campo" in every row, each row keeping its position.
    void setCampos(const QStringList& nombres);
    QStringList Campos() const { return m_campos; }

    void AnadeFila();
    void BorraFila();
    int NumFilas() const;
    QList<FilaCondicion> Filas() const;
    void setFila(int fila, const FilaCondicion& condicion);

    // The navigator's buttons run through the window's commands instead of on their own.
    void RegistraComandos(ComandosFormulario& comandos);

    QTableWidget* Tabla() const { return m_tabla; }
    // Null without a navigator.
    QToolButton* BotonAnadir() const { return m_anadir; }
    QToolButton* BotonBorrar() const { return m_borrar; }

Q_SIGNALS:
    void cambiada();

private:
    QStringList m_campos;
    QMetaObject::Connection m_anadirDirecto;
    QMetaObject::Connection m_borrarDirecto;
    QTableWidget* m_tabla = nullptr;
    QToolButton* m_anadir = nullptr;
    QToolButton* m_borrar = nullptr;
};
