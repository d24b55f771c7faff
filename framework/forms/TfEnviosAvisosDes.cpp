/*
 * Sets up the notices dialog for the recipient and keeps fEnviosAvisosDes on the newest instance,
 * clearing it only when that same instance is destroyed.
 */
#include "framework/forms/TfEnviosAvisosDes.h"

#include "base/appStrs.h"

using namespace Qt::Literals::StringLiterals;

TfEnviosAvisosDes::TfEnviosAvisosDes(QWidget* parent) : DialogoAvisos(ParteAviso::Destinatario, {&rsTeclasCerrarNavega}, parent)
{
    setObjectName(u"fEnviosAvisosDes"_s);
    setWindowTitle(u"Avisos destinatario"_s);
    fEnviosAvisosDes = this;
}

TfEnviosAvisosDes::~TfEnviosAvisosDes()
{
    if (fEnviosAvisosDes == this)
        fEnviosAvisosDes = nullptr;
}
