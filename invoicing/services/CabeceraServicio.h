#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class CampoCodigo;
class QLabel;
class TfFormBase;

namespace dataset {
class MemTable;
}

namespace widgets {
class CheckBox;
class DataSource;
class DateEdit;
class Memo;
class TextEdit;
class TimeEdit;
} // namespace widgets

namespace facturacion {

class ServicioMostrado;

// The header panel of the services form, bound to the service's row: customer and courier
// (always disabled: the back office sets them), department, vehicle and priority looked up in the
// invoicing lookups, the date and the two time windows, reference, phone, remark, the two flags and
// the creation time (disabled). The customer's open code, the service type and the creating user
// exist but are hidden.
class CabeceraServicio : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"pnCabecera";
    static constexpr auto Fecha = u"cdeFecha";
    static constexpr auto Obs = u"mmObs";
    static constexpr auto Completo = u"chkCompleto";
    static constexpr auto FactManRep = u"chkFactManRep";

    CabeceraServicio(TfFormBase& ventana, ServicioMostrado& servicio, widgets::DataSource& fuente, QWidget* padre);
    ~CabeceraServicio() override;

    // The exits and lists of the code boxes.
    void Crea();
    // MuestraDescripciones: every name box from its code, or all cleared.
    void MuestraDescripciones(bool limpiar);
    // The customer, courier and creation boxes stay disabled; a department login's department too.
    void setHabilitado(bool habilitado);
    // The controls the header's key help covers.
    QList<QWidget*> Controles() const;
    // The texts of the name boxes, as Imprimir copies them into the row.
    QString NombreCliente() const;
    QString NombreDepartamento() const;
    QString DescripcionVehiculo() const;
    QString NombreRepartidor() const;

    widgets::DateEdit* cdeFecha = nullptr;
    widgets::TimeEdit* tedHoraIniMann = nullptr;
    widgets::TimeEdit* tedHoraFinMann = nullptr;
    widgets::TimeEdit* tedHoraIniTarde = nullptr;
    widgets::TimeEdit* tedHoraFinTarde = nullptr;
    widgets::TextEdit* edRef = nullptr;
    widgets::TextEdit* edTlf = nullptr;
    widgets::Memo* mmObs = nullptr;
    widgets::CheckBox* chkFactManRep = nullptr;
    widgets::CheckBox* chkCompleto = nullptr;
    widgets::DateEdit* cdeFechaAlta = nullptr;
    widgets::TimeEdit* tedHoraAlta = nullptr;
    CampoCodigo* Cliente = nullptr;
    CampoCodigo* Departamento = nullptr;
    CampoCodigo* ClienteOpen = nullptr;
    CampoCodigo* TipoServicio = nullptr;
    CampoCodigo* Vehiculo = nullptr;
    CampoCodigo* Repartidor = nullptr;
    CampoCodigo* Prioridad = nullptr;
    widgets::TextEdit* edCodUsuAlta = nullptr;

private:
    // A code box's lookup: its table, its name column, the header's field and its list.
    struct Busqueda {
        CampoCodigo* campo;
        QString campoCabecera;
        QString columnaNombre;
        QString lista;
    };
    static QString nombreSistemaCabecera(const char16_t* n);
    QList<Busqueda> busquedas() const;
    void salida(const Busqueda& b);
    void lista(const Busqueda& b);
    dataset::MemTable& tablaDe(const CampoCodigo* campo) const;

    TfFormBase& m_ventana;
    ServicioMostrado& m_servicio;
};

} // namespace facturacion
