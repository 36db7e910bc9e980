# Qt's headers are most of what a source file of this project costs to compile. They are parsed
# once into a precompiled header for each group of targets compiled with the same macros (a
# precompiled header serves only those): the libraries of each Qt level, and the unit tests of
# each folder.

option(VESKCLOCK_PRECOMPILE "Precompile the Qt headers of the libraries and the unit tests" ON)

set(VESKCLOCK_HEADERS_GUI
    <algorithm> <functional> <memory> <optional> <string> <string_view> <vector>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QObject> <QtCore/QString> <QtCore/QTimer>
    <QtGui/QColor> <QtGui/QGuiApplication> <QtGui/QImage> <QtGui/QPainter>)
set(VESKCLOCK_HEADERS_WIDGETS ${VESKCLOCK_HEADERS_GUI} <QtWidgets/QApplication> <QtWidgets/QWidget>)

# Gives a target the precompiled headers of its group; the group's first target makes them.
function(veskclock_share_precompiled target group)
    if(NOT VESKCLOCK_PRECOMPILE)
        return()
    endif()
    get_property(maker GLOBAL PROPERTY VESKCLOCK_PRECOMPILED_${group})
    if(maker)
        target_precompile_headers(${target} REUSE_FROM ${maker})
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
        set_property(GLOBAL PROPERTY VESKCLOCK_PRECOMPILED_${group} ${target})
    endif()
endfunction()

# A library of the Qt level GUI or WIDGETS, in the group of that name unless another is given
# (a library whose own libraries add macros, as -pthread adds _REENTRANT).
function(veskclock_precompile target level)
    set(group ${level})
    if(ARGC GREATER 2)
        set(group ${ARGV2})
    endif()
    veskclock_share_precompiled(${target} ${group} ${VESKCLOCK_HEADERS_${level}})
endfunction()

# A unit test, which shares with its folder: Qt Test names the folder in its macros.
function(veskclock_precompile_test target)
    string(MAKE_C_IDENTIFIER "${CMAKE_CURRENT_SOURCE_DIR}" folder)
    veskclock_share_precompiled(${target} TESTS_${folder} ${VESKCLOCK_HEADERS_WIDGETS} <QtTest/QTest>)
    # A test includes its own moc output, which leaves the target's moc file empty: loading the
    # precompiled header would be all that compiling it costs (about two seconds with GCC).
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
