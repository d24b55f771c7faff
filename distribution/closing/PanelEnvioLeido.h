#pragma once

#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TfFormBase;
struct TPanelLectura;
namespace widgets {
class DateEdit;
}

// The scan panel of the branch's windows of returned goods (pnEnvio): the label edit meEnvio
// (letters and digits, at most 28) read by the scan field, the button bImprimir that prints the
// labels of the remembered shipment, and the four result labels: the code read, the kind of
// result (bold; lbTipoCierre, lbReintroduccion or lbDevolucion), the route or date (bold) and the
// error or warning.
class PanelEnvioLeido : public QFrame {
    Q_OBJECT

public:
    // lectura runs on Enter in the edit and plays, clears and refocuses by itself; transito is
    // the label window's transit kind for the printed labels.
    PanelEnvioLeido(TfFormBase& ventana, QWidget* padre, const QString& nombreTipo, std::function<void()> lectura, const QString& transito = {});

    // The labels cleared, the button hidden, the remembered shipment forgotten, the colour reset.
    void limpia();
    // The panel cleared and the label read: its parcel code, or none after the error sound.
    std::optional<TCodigoBulto> leeBulto();
    void aplica(const TPanelLectura& panel);
    // A closing or reintroduction answer of that parcel shown: the panel, its sound, its error
    // box, the shipment remembered, refresca run when the filter is to be applied again, the
    // edit cleared.
    void muestraCierre(const TPanelLectura& panel, const TCodigoBulto& bulto, const std::function<void()>& refresca);
    // The shipment whose labels the button prints.
    void recuerda(const QString& ageCargo, const QString& albaran);
    void imprime();

    QLineEdit* meEnvio = nullptr;
    QPushButton* bImprimir = nullptr;
    QLabel* lbEnvioLeido = nullptr;
    QLabel* lbTipo = nullptr;
    QLabel* lbMensaje = nullptr;
    QLabel* lbMensajeError = nullptr;

private:
    TfFormBase& m_ventana;
    QString m_transito;
    QString m_ageCargo;
    QString m_albaran;
};

// The date range the reintroduction and the returns send in their filter without showing it
// (page "Rango de fechas"): "Buscar por fecha de" and the two dates, on a plain hidden widget so
// that the filter reads them.
struct RangoFechasOculto {
    static RangoFechasOculto Crea(QWidget* padre);

    // Today and tomorrow where empty.
    void rellenaVacias() const;
    bool completo() const;

    QWidget* pagina = nullptr;
    QComboBox* cbbFechas = nullptr;
    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
};
