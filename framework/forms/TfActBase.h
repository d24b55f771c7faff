#pragma once

#include "framework/forms/TfEdBase.h"

class QGridLayout;
class QLabel;

namespace widgets {
class ButtonEdit;
class CheckBox;
class DateEdit;
class Memo;
class TextEdit;
} // namespace widgets

// What an incident action dialog is about: its name, the addressee's caption, the record's branch
// that may act besides the charge branch (proposed as addressee, and allowed to add actions) and
// the record's branches an action may go to.
struct EntidadActuacion {
    QString nombreObjeto; // objectName
    QString tituloAgencia;
    QString campoAgenciaActua;
    QStringList camposAgencias;
};

// "Edición de actuaciones": one action on an incident of a record (or an action that opens a new
// incident). The base holds the controls, the addressee and type look-ups, the write rights, the
// record navigation, the parked scroll of the incidents while an action opens one, and the key
// help; the subclass gives the record's fields, its incidents, its type filter and rules, and
// the save. TfEnviosAct and TfRecogidasAct are this dialog over their entity.
class TfActBase : public TfEdBase {
    Q_OBJECT

public:
    TfActBase(EntidadActuacion entidad, QWidget* parent = nullptr);
    ~TfActBase() override;

    bool GenerarActuacionSinIncidencia() const { return m_generarSinIncidencia; }
    void setGenerarActuacionSinIncidencia(bool generar) { m_generarSinIncidencia = generar; }
    bool AnadirIncidencia() const { return m_anadirIncidencia; }

    void bebdCodAgeExit();
    void bebdCodAgePropertiesButtonClick();
    void bebdCodTipoActuExit();
    void bebdCodTipoActuPropertiesButtonClick();

    // The record's branches an action may go to, joined by " OR ".
    QString FiltroAgencias() const;
    // The action types the session may choose for this record.
    virtual QString FiltroTiposActuacion() = 0;

    widgets::ButtonEdit* bebdCodAge = nullptr;
    widgets::TextEdit* cdbeNomAge = nullptr;
    QLabel* lbCodAge = nullptr;
    widgets::ButtonEdit* bebdCodTipoActu = nullptr;
    widgets::TextEdit* cdbeDesTipoActu = nullptr;
    widgets::Memo* mdbObs = nullptr;
    widgets::CheckBox* chbdbInclEmailCli = nullptr;
    widgets::DateEdit* cdbdeFecHoraConcertada = nullptr;
    QLabel* lbFecHoraConcertada = nullptr;
    widgets::CheckBox* chbdbLeida = nullptr;
    widgets::DateEdit* cdbdeFecHoraLeida = nullptr;
    widgets::TextEdit* bebdCodUsuLeida = nullptr;
    widgets::TextEdit* cdbeNomUsuLeida = nullptr;
    widgets::DateEdit* cdbdeFecHoraAlta = nullptr;
    widgets::TextEdit* bebdCodUsuAlta = nullptr;
    widgets::TextEdit* cdbeNomUsuAlta = nullptr;
    QLabel* lbTipoAlta = nullptr;

protected:
    // The record's field, empty without a record.
    virtual QString CampoRegistro(const QString& campo) const = 0;
    // The record's incidents, whose scroll is parked while an action opens a new one.
    virtual dataset::MemTable* TablaIncidencias() const = 0;
    // The agreed date after the chosen type; porLista: chosen from the list.
    virtual void AplicaTipoActuacion(bool porLista) = 0;

    // The constructor builds the controls up to the agreed date; the subclass may add its rows
    // to the grid, then calls this for the read and creation rows, the bindings and the events.
    QGridLayout* rejillaDatos() const { return m_rejilla; }
    void CompletaControles();

    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    void done(int result) override;

    // The record's postcode, town, street, street type, number and floor of one side ("_ORI",
    // "_DES") into the address dialog's values, in that order.
    void PasaDireccion(const QString& lado, const QList<QString*>& valores) const;
    // The new address dialog shown with the menu's names; true when accepted.
    bool AceptaDialogo(TfFormBase& dialogo);
    // False, after the refusal naming the side ("origen", "destino"), when the new address falls
    // to another branch than the record's field campoAgencia.
    bool DireccionEnAgencia(const QString& cp, const QString& pob, const QString& dir, const QString& num, const QString& campoAgencia,
                            const QString& nombreLado);
    // The remarks typed, posted and on one line.
    QString FijaObservaciones();
    void MuestraTipoAlta();
    void RestauraIncidencias();

    bool m_generarSinIncidencia = false;
    bool m_anadirIncidencia = false;

private:
    QLabel* fila(const QString& titulo, QWidget* control, QWidget* segundo = nullptr);
    widgets::TextEdit* texto(const QString& nombre, bool soloLectura);
    widgets::DateEdit* fecha(const QString& nombre);

    EntidadActuacion m_entidad;
    QGridLayout* m_rejilla = nullptr;
    dataset::MemTable* m_incidenciasAparcadas = nullptr;
    dataset::MemTable::TableHandler m_scrollIncidencias;
    QMetaObject::Connection m_focoConexion;
};
