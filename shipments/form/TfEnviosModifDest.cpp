#include "shipments/form/TfEnviosModifDest.h"

#include "data/TfcdmMantenimientos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

EntidadModificaciones tfEnviosModifDestEntidad()
{
    return {
        u"Modificaciones del envío"_s,
        u"dsEnvios"_s,
        {{u"gbValoresAnteriores"_s,
          u" Valores originales del envío antes de realizarse la primera modificación "_s,
          {{u"D_FEC_ENTR_ANT"_s, u"Fecha entrega"_s},
           {u"V_PERS_CONTACTO_ANT"_s, u"Persona contacto"_s},
           {u"V_TLF_DES_ANT"_s, u"Teléfono"_s},
           {u"V_CP_DES_ANT"_s, u"C.P."_s},
           {u"V_POB_DES_ANT"_s, u"Población"_s},
           {u"V_DIR_DES_ANT"_s, u"Dirección"_s},
           {u"V_TIPO_VIA_DES_ANT"_s, u"Tipo vía"_s},
           {u"V_NUM_DES_ANT"_s, u"Número"_s},
           {u"V_PISO_DES_ANT"_s, u"Piso"_s},
           {u"V_COD_TIPO_SERV_ANT"_s, u"Tipo servicio"_s}}},
         {u"gbValoresModDes"_s,
          u" Valores de la última modificación de destinatario del envío "_s,
          {{u"D_FEC_ENTR_MOD_DES"_s, u"Fecha entrega"_s},
           {u"V_PERS_CONTACTO_MOD_DES"_s, u"Persona contacto"_s},
           {u"V_TLF_DES_MOD_DES"_s, u"Teléfono"_s},
           {u"V_CP_DES_MOD_DES"_s, u"C.P."_s},
           {u"V_POB_DES_MOD_DES"_s, u"Población"_s},
           {u"V_DIR_DES_MOD_DES"_s, u"Dirección"_s},
           {u"V_TIPO_VIA_DES_MOD_DES"_s, u"Tipo vía"_s},
           {u"V_NUM_DES_MOD_DES"_s, u"Número"_s},
           {u"V_PISO_DES_MOD_DES"_s, u"Piso"_s}}},
         {u"gbValoresDireccionOriginal"_s,
          u" Valores originales del envío antes de meter actuación requiere dirección destino "_s,
          {{u"V_CP_DES_ORIGINAL"_s, u"C.P."_s},
           {u"V_POB_DES_ORIGINAL"_s, u"Población"_s},
           {u"V_DIR_DES_ORIGINAL"_s, u"Dirección"_s},
           {u"V_TIPO_VIA_DES_ORIGINAL"_s, u"Tipo vía"_s},
           {u"V_NUM_DES_ORIGINAL"_s, u"Número"_s},
           {u"V_PISO_DES_ORIGINAL"_s, u"Piso"_s}}},
         {u"gbValoresHorarioOriginal"_s,
          u" Valores originales del envío antes de meter actuación requiere horario concertado "_s,
          {{u"SD_HORA_ENV_INI_ORIGINAL"_s, u"Hora inicio"_s}, {u"SD_HORA_ENV_FIN_ORIGINAL"_s, u"Hora fin"_s}}}},
        {{u"chbdbRecDelDes"_s, u"Recogida en delegación solicitada"_s, u"B_REC_DEL_DES"_s}},
        QString(),
        [] { return fcdmMantenimientos ? &fcdmMantenimientos->tbEnvios : nullptr; },
    };
}

} // namespace

TfEnviosModifDest::TfEnviosModifDest(QWidget* parent) : TfModifDestBase(tfEnviosModifDestEntidad(), parent)
{
    setObjectName(u"fEnviosModifDest"_s);
    dsEnvios = FuenteDatos();
    gbValoresAnteriores = Grupos()[0];
    gbValoresModDes = Grupos()[1];
    gbValoresDireccionOriginal = Grupos()[2];
    gbValoresHorarioOriginal = Grupos()[3];
    chbdbRecDelDes = Marcas()[0];
    fEnviosModifDest = this;
}

TfEnviosModifDest::~TfEnviosModifDest()
{
    if (fEnviosModifDest == this)
        fEnviosModifDest = nullptr;
}
