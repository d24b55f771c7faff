#pragma once

#include "data/QueryFragment.h"
#include "distribution/prints/CajasOrdenAlbaranes.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <optional>

class QPushButton;

namespace widgets {
class DateEdit;
class ImageComboBox;
} // namespace widgets

// The fragments a print of the half-day delivery notes sends (the notes, then their parcels) and
// the local order of the notes, or the message of the check that refused it.
struct ConsultaAlbaranEntrSMD {
    QString notas;
    QString bultos;
    QString orden;
    std::optional<FilterMessage> mensaje;
};

// "Impresión de albaranes de entrega servicios medio dia": the delivery notes, with their parcel
// lines, of the half-day service type assigned to couriers in a date range, by regional centre and
// route exit.
class TfImprAlbaranEntrSMD : public TfFormBase, public CajasOrdenAlbaranes {
    Q_OBJECT

public:
    explicit TfImprAlbaranEntrSMD(QWidget* parent = nullptr);
    ~TfImprAlbaranEntrSMD() override;

    ConsultaAlbaranEntrSMD Consulta() const;
    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos CenReg;
    ListaConTodos SalRuta;
    widgets::ImageComboBox* icbAlbEnt = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
};
