/*
 * Describes the original schedule to the generic read-only window: one group of four times, paired
 * as from and to for morning and afternoon.
 */
#include "pickups/windows/TfHorarioModificado.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"

using namespace Qt::Literals::StringLiterals;

// The table is handed over as a function, so it is looked up when called, and gives null while the
// data module does not exist.
TfHorarioModificado::TfHorarioModificado(QWidget* parent)
    : TfModifDestBase({u"Horario original"_s,
                       u"dsRecogidas"_s,
                       {{u"gbHorario"_s,
                         QString(),
                         {{u"SD_HORA_REC_INI_ORI"_s, u"Mañana"_s},
                          {u"SD_HORA_REC_FIN_ORI"_s, u"a"_s},
                          {u"SD_HORA_REC_INI_TARDE_ORI"_s, u"Tarde"_s},
                          {u"SD_HORA_REC_FIN_TARDE_ORI"_s, u"a"_s}}}},
                       {},
                       rsTeclasCerrarNavega.text(),
                       [] { return fcdmMantenimientos ? &fcdmMantenimientos->tbRecogidas : nullptr; }},
                      parent)
{
    setObjectName(u"fHorarioModificado"_s);
    // Another name for the base's data source, available once the base is constructed.
    dsRecogidas = FuenteDatos();
}
