#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QLabel>

#include <functional>

namespace dataset {
class MemTable;
}

// The moves among a record's destinations: its own destination (number 1, the record row's fields)
// and the rows of its destinations table, shown in a second set of controls, with the counter
// "n/total". Each move posts the row being edited first, moves, puts the row moved to into edit when
// the record is edited and switches the view; the owner says what follows (icons, documents,
// focus). Shared by the shipment form's destinations and the pickup's. UI thread only.
class NavegacionDestinos {
public:
    // How a row is numbered in the counter: by its creation number (MemTable::recId(), kept after
    // deletes) or by its position among the rows shown.
    enum class Numeracion { Creacion, Posicion };

    struct Contexto {
        // The destinations table; null when the record has none.
        std::function<dataset::MemTable*()> tabla;
        // The rows' view is shown, and the switch between the views.
        std::function<bool()> enFilas;
        std::function<void(bool filas)> muestraFilas;
        // The row moved to goes into edit (default: always).
        std::function<bool()> editaFila;
        // The own destination is done with: the first destination is the first row (default: never).
        std::function<bool()> principalHecho;
        // The counter's total; default: the rows and the own destination, one more while a row is
        // being appended.
        std::function<int()> total;
        Numeracion numeracion = Numeracion::Posicion;
        // After a move, the counter shown: fila when a row is shown, else the own destination.
        std::function<void(bool fila)> trasMover;
        // After a new row was appended, before it is shown (the descriptions emptied).
        std::function<void()> nuevaFila;
        // After the new row is shown and counted.
        std::function<void()> trasNuevo;
        // At the end of every step, whatever it did.
        std::function<void()> trasPaso;
    };

    explicit NavegacionDestinos(Contexto contexto);

    // The counter's label; none: nothing is shown.
    void setContador(QLabel* contador) { m_contador = contador; }
    QLabel* Contador() const { return m_contador; }

    void PrimerDestino();
    void DestinoAnterior();
    void DestinoSiguiente();
    void UltimoDestino();
    void NuevoDestino();
    // "n/total": 1 on the own destination, the total on a row being appended, else the row's number
    // plus one.
    QString TextoContador() const;
    void ActualizaContadorDestinos();

    // The table has rows.
    bool HayFilas() const;
    // Posts the row when it is being edited or appended.
    void PostDestino() const;

private:
    dataset::MemTable* tabla() const;
    void editaFila() const;
    void muestraFila();
    void muestraPropia();
    void finPaso() const;

    Contexto m_c;
    QPointer<QLabel> m_contador;
};
