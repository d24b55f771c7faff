/*
 * Sets up the incident picture form by giving its base the table and link field, while a global
 * pointer follows the newest instance.
 */
#include "shipments/form/TfEdImgEnviosInc.h"

using namespace Qt::Literals::StringLiterals;

TfEdImgEnviosInc::TfEdImgEnviosInc(QWidget* parent) : TfEdImgBase(parent)
{
    setObjectName(u"fEdImgEnviosInc"_s);
    setWindowTitle(u"Imagen de incidencia"_s);
    setNombreGuidRel(u"U_GUID_ENV_INC"_s);
    setNomTabla(u"ENV_INCIDENCIAS"_s);
    fEdImgEnviosInc = this;
}

TfEdImgEnviosInc::~TfEdImgEnviosInc()
{
    if (fEdImgEnviosInc == this)
        fEdImgEnviosInc = nullptr;
}
