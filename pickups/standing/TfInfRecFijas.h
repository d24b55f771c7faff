#pragma once

#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/TfInfBase.h"

#include <QtCore/QString>

#include <optional>

class QPushButton;

// The opening modes of the standing pickups search: regular standing pickups or Tralvo's.
enum TModoAperturaInfRecFijas : int { moaInfRecFijas, moaInfTralvoFijos };

// "Búsqueda de recogidas fijas": the standing pickups of the session's agency and the mode
// (INF_RECFIJAS, tbInfRecFijas of fcdmConsultas), fetched once and kept between searches while the
// agency and the mode stay; "Aceptar" (F12, Enter or a double click on a row) hands the row's
// code back, "Cancelar" (Esc) nothing. Its print is the report "InfRecFijas".
class TfInfRecFijas : public TfInfBase {
    Q_OBJECT
    Q_PROPERTY(int ModoApertura READ ModoAperturaValor WRITE setModoAperturaValor)

public:
    explicit TfInfRecFijas(QWidget* parent = nullptr);
    ~TfInfRecFijas() override;

    TModoAperturaInfRecFijas ModoApertura() const { return m_modo; }
    void setModoApertura(TModoAperturaInfRecFijas modo) { m_modo = modo; }
    // The code of the current row; empty without one.
    QString CodigoActual() const;

    void bbtnImprimirClick() override;
    // Closing with OK needs a row.
    void done(int resultado) override;

    QPushButton* bAceptar = nullptr;
    QPushButton* bCancelar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    int ModoAperturaValor() const { return m_modo; }
    void setModoAperturaValor(int modo) { m_modo = TModoAperturaInfRecFijas(modo); }

    TModoAperturaInfRecFijas m_modo = moaInfRecFijas;
};

// Created once (on the first search) and kept; destroying it clears the global.
inline TfInfRecFijas* fInfRecFijas = nullptr;

// "Buscar recogida fija" of the standing pickups form in mode modo: the search shown modally over
// padre, in the Tralvo mode for moaTralvoFijo; the code picked, or none when cancelled.
std::optional<QString> BuscaRecFija(QWidget* padre, TModoAperturaRecFijas modo);
// After a save or a delete: the kept list fetched again, keeping its current row; nothing while
// no search has opened it.
void RefrescaBusquedaRecFijas();
