#pragma once

#include "framework/forms/TfEdBase.h"
#include "platform/core/DateTime.h"

#include <functional>

class QLabel;

namespace widgets {
class ButtonEdit;
class DateEdit;
class Memo;
class TextEdit;
} // namespace widgets

// What a mass action dialog is about: its names, the letter of V_APLICABLE its types share with
// "A", the confirmation and result texts naming its records, and the service method that records
// one action on every record of the list.
struct EntidadActMasiva {
    QString nombreObjeto; // objectName
    QString titulo;
    QString aplicable;
    QString pregunta; // before the count of filtered records
    QString afectados; // "%1" the affected records, "%2" the others
    // xml, type, description, remarks, agreed date (zero: none), next working day → not affected, affected.
    std::function<void(const QString&, const QString&, const QString&, const QString&, core::DateTime, bool, int&, int&)> graba;
};

// A mass action: one incident action (type, remarks and, for some types, an agreed date) recorded
// by the server on every record of a report's XML list in one call. The actions table given as
// the data source is only the edit buffer: nothing of it is applied. TfEnviosActMasiva and
// TfRecogidasActMasiva are this dialog over their entity.
class TfActMasivaBase : public TfEdBase {
    Q_OBJECT

public:
    TfActMasivaBase(EntidadActMasiva entidad, QWidget* parent = nullptr);
    ~TfActMasivaBase() override;

    const QString& XML() const { return m_xml; }
    void setXML(const QString& xml) { m_xml = xml; }
    // The rows of the report's (filtered) result, which the confirmation names.
    void setNumeroRegistros(int registros) { m_numeroRegistros = registros; }
    bool DiaSiguiente() const { return m_diaSiguiente; }

    bool GrabaRegistro() override;
    void bebdCodTipoActuExit();
    void bebdCodTipoActuPropertiesButtonClick();

    // The admissible action types: nothing or a date required, active, for every record or for
    // the entity's, chosen by hand.
    QString FiltroTipos() const;

    widgets::ButtonEdit* bebdCodTipoActu = nullptr;
    widgets::TextEdit* cdbeDesTipoActu = nullptr;
    widgets::Memo* mdbObs = nullptr;
    widgets::DateEdit* cdbdeFecHoraConcertada = nullptr;
    QLabel* lbFecHoraConcertada = nullptr;

protected:
    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void CargaAyudasTeclado() override;

private:
    // The agreed date's state after the chosen type.
    void AplicaTipoActuacion();

    EntidadActMasiva m_entidad;
    QString m_xml;
    int m_numeroRegistros = 0;
    bool m_diaSiguiente = false;
    QMetaObject::Connection m_focoConexion;
};
