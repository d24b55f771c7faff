#pragma once

#include "framework/forms/TfActMasivaBase.h"

// "Edición de actuaciones masiva de envíos": the mass action over the shipments of the report's
// XML list, recorded by GrabaActuacionEnvioMasiva.
class TfEnviosActMasiva : public TfActMasivaBase {
    Q_OBJECT

public:
    explicit TfEnviosActMasiva(QWidget* parent = nullptr);

    const QString& XMLEnvios() const { return XML(); }
    void setXMLEnvios(const QString& xml) { setXML(xml); }
    void setNumeroEnvios(int envios) { setNumeroRegistros(envios); }
};
