# Refuses an include that reaches above its layer or sideways:
#   base (src/base)   includes no layer and no Qt module but Core;
#   shared (src/net)  what both mail clients share: base only, and Qt Core
#                     and Network;
#   engine (src/smtp) includes base and net, and Qt Core and Network;
#   mailbox client (src/imap) likewise, and never the engine;
#   core (src/core)   includes base, net, the engine and the mailbox client,
#                     and no Qt Widgets;
#   GUI (src/gui)     includes anything.
# An include is judged by the file it names: one written from src/
# ("gui/keyring/PasswordStore.h"), one relative to the including file
# ("../../gui/app/frmMain.h"), and one that walks through a layer
# ("core/../gui/x.h") alike.
#
# cmake -DSOURCE_DIR=<src> [-DSTAMP=<file written when all is well>] -P check_layers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake needs -DSOURCE_DIR=<the src folder>.")
endif()
get_filename_component(source "${SOURCE_DIR}" ABSOLUTE)

set(layers base net smtp imap core gui)
# The layers each may include, itself among them.
set(allowed_base base)
set(allowed_net base net)
set(allowed_smtp base net smtp)
set(allowed_imap base net imap)
set(allowed_core base net smtp imap core)
set(allowed_gui base net smtp imap core gui)
# The Qt headers each may not include: by module folder (<QtWidgets/QWidget>)
# or by the class names of those modules (<QWidget>, <QSqlQuery>).
set(qt_gui "QtGui/|QGuiApplication|QImage|QPixmap|QTextDocument|QFont|QColor|QPainter")
set(qt_widgets "QtWidgets/|QWidget|QApplication|QDialog|QMainWindow|QMessageBox|QPushButton|QLineEdit|QLabel")
set(qt_sql "QtSql/|QSql")
set(qt_network "QtNetwork/|QtNetworkAuth/|QTcpSocket|QSslSocket|QNetworkAccessManager|QHostAddress|QOAuth")
set(forbidden_qt_base "${qt_gui}|${qt_widgets}|${qt_sql}|${qt_network}")
set(forbidden_qt_net "${qt_gui}|${qt_widgets}|${qt_sql}")
set(forbidden_qt_smtp "${qt_gui}|${qt_widgets}|${qt_sql}")
set(forbidden_qt_imap "${qt_gui}|${qt_widgets}|${qt_sql}")
set(forbidden_qt_core "${qt_widgets}")

set(offences "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${source}/${layer}/*.h" "${source}/${layer}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(bracket "${CMAKE_MATCH_1}")
      set(named "${CMAKE_MATCH_2}")
      # The file the include names, as a path from src/: relative to the
      # including file when it starts with ./ or ../ or is found there,
      # else from src/.
      if(named MATCHES "^\\.\\.?/" OR (bracket STREQUAL "\"" AND EXISTS "${folder}/${named}"))
        get_filename_component(target "${named}" ABSOLUTE BASE_DIR "${folder}")
      else()
        get_filename_component(target "${named}" ABSOLUTE BASE_DIR "${source}")
      endif()
      file(RELATIVE_PATH from_source "${source}" "${target}")
      set(reached "")
      if(from_source MATCHES "^([^/]+)/")
        list(FIND layers "${CMAKE_MATCH_1}" at)
        if(at GREATER_EQUAL 0)
          set(reached "${CMAKE_MATCH_1}")
        endif()
      endif()
      if(reached)
        list(FIND allowed_${layer} "${reached}" ok)
        if(ok LESS 0)
          string(APPEND offences "${file}: ${line} (${layer} may not include ${reached})\n")
        endif()
      elseif(bracket STREQUAL "<" AND DEFINED forbidden_qt_${layer}
             AND named MATCHES "^(${forbidden_qt_${layer}})")
        string(APPEND offences "${file}: ${line} (${layer} may not use this Qt module)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences)
  message(NOTICE "${offences}")
  message(FATAL_ERROR "An include reaches above its layer (see the lines above).")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
