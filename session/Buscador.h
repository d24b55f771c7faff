#pragma once

#include "platform/dataset/MemTable.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

// The main window's search box ("Buscador"): a shipment or pickup by its code, a reference or a
// telephone through one server call; one result is opened at once, two or more are listed. UI
// thread.
class Buscador : public QWidget {
public:
    // What the panel gives up while no results are listed.
    static constexpr int AltoResultados = 100;

    explicit Buscador(QWidget* parent = nullptr);

    // The server's answer to a search (ConsultasService.BuscaEnvRec unless set).
    using Busqueda = std::function<QString(const QString& modo, const QString& tipo, const QString& codigo)>;
    void setBusqueda(Busqueda busqueda) { m_busqueda = std::move(busqueda); }

    // "&Buscar" and Enter in the text field.
    void bBuscarClick();
    // The double-click of a listed result.
    void grdResultadoMultiCellDblClick();
    // Shows the answer's results; how many there were (0 for an answer of another kind).
    int MuestraResultados(const QString& modo, const QString& respuesta);
    // Whether a text of that kind is searched.
    static bool LongitudValida(const QString& tipo, const QString& texto);

    // How much the panel is shrunk now (100 or 0).
    int Encogido() const { return m_encogido; }

    QComboBox* icbModo = nullptr;
    QComboBox* icbTipo = nullptr;
    QLineEdit* edBuscar = nullptr;
    QPushButton* bBuscar = nullptr;
    QLabel* lbBuscador = nullptr;
    widgets::Grid* grdResultadoMulti = nullptr;
    widgets::GridTableView* grdResultadoMultiTV = nullptr;
    dataset::MemTable tbResultado;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MuestraRejilla(bool visible);
    void Abre(const QString& codRecogida, const QString& ageCargo, const QString& ageOri, const QString& albaran);

    Busqueda m_busqueda;
    int m_encogido = 0;
};
