#pragma once

#include "framework/forms/TfActMasivaBase.h"

// "Edición de actuaciones masiva de recogidas": the mass action over the pickups of the pickups
// report's XML list ("Recogidas", one "Recogida" with its V_COD each), recorded by
// GrabaActuacionRecogidaMasiva.
class TfRecogidasActMasiva : public TfActMasivaBase {
    Q_OBJECT

public:
    explicit TfRecogidasActMasiva(QWidget* parent = nullptr);

    const QString& XMLRecogidas() const { return XML(); }
    void setXMLRecogidas(const QString& xml) { setXML(xml); }
    void setNumeroRecogidas(int recogidas) { setNumeroRegistros(recogidas); }
};
