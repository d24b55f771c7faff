#pragma once

#include "data/QueryFragment.h"
#include "distribution/prints/CajasOrdenAlbaranes.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

#include <optional>

class QCheckBox;
class QPushButton;

namespace widgets {
class DateEdit;
class ImageComboBox;
} // namespace widgets

// The fragment of the couriers' delivery notes a print sends and the notes' local order, or the
// message of the check that refused it.
struct ConsultaAlbaranesEnt {
    QString addSql;
    QString orden;
    std::optional<FilterMessage> mensaje;
};

// "Impresión de albaranes de entrega": the delivery notes of the shipments the branch delivers in a
// range of delivery dates, by courier (or not yet assigned), route exit and service type.
class TfImprAlbaranesEnt : public TfFormBase, public CajasOrdenAlbaranes {
    Q_OBJECT

public:
    explicit TfImprAlbaranesEnt(QWidget* parent = nullptr);
    ~TfImprAlbaranesEnt() override;

    ConsultaAlbaranesEnt Consulta() const;
    void bImprimirClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    QCheckBox* chbSinAsignar = nullptr;
    ListaConTodos SalRuta;
    ListaConTodos TipoServ;
    QCheckBox* chbPlantAlbEnt = nullptr;
    widgets::ImageComboBox* icbAlbEnt = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    void actualizaControles();
};
