# Form resources built into a program, with their translations. Part of the
# installed package (find_package(qklang)) and used by qklang's own build.
#
# qklang_add_forms(<target>
#   FORMS <file.form>...          text form resources, each named after its form class
#   [TRANSLATIONS <file.qkl>]     the translators' file: its texts are embedded into
#                                 the containers of every form (qklang embed)
#   [REGISTER_FUNCTION <name>]    the C++ function, maybe qualified, that registers the
#                                 forms' resources (default: Register<target>Forms);
#                                 the program calls it before it creates a form
#   [SETTINGS <NAME=value>...])   @NAME@ in the form texts is replaced by value
#
# A form reads its resource by its class name, so the resource of class
# TfrmMain comes from TfrmMain.form. The forms in the source tree stay as
# they were designed; the translated ones are made in the build tree.
set(_QKLANG_EMBED_FORMS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QkEmbedForms.cmake)

function(qklang_add_forms target)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "TRANSLATIONS;REGISTER_FUNCTION" "FORMS;SETTINGS")
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qklang_add_forms: unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT A_FORMS)
    message(FATAL_ERROR "qklang_add_forms(${target}): no FORMS")
  endif()
  if(NOT A_REGISTER_FUNCTION)
    set(A_REGISTER_FUNCTION Register${target}Forms)
  endif()
  string(MAKE_C_IDENTIFIER "${A_REGISTER_FUNCTION}" stem)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/qklang_forms/${stem})

  set(forms "")
  foreach(form IN LISTS A_FORMS)
    get_filename_component(form ${form} ABSOLUTE)
    if(A_TRANSLATIONS)
      get_filename_component(translations ${A_TRANSLATIONS} ABSOLUTE)
      get_filename_component(name ${form} NAME)
      set(embedded ${work}/${name})
      add_custom_command(OUTPUT ${embedded}
        COMMAND qklang::qklang embed ${form} ${translations} -o ${embedded}
        DEPENDS qklang::qklang ${form} ${translations}
        COMMENT "Embedding the translations of ${name}" VERBATIM)
      list(APPEND forms ${embedded})
    else()
      list(APPEND forms ${form})
    endif()
  endforeach()

  set(source ${work}.cpp)
  string(REPLACE ";" "|" forms_arg "${forms}")
  string(REPLACE ";" "|" settings_arg "${A_SETTINGS}")
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DFUNCTION=${A_REGISTER_FUNCTION}
            "-DFORMS=${forms_arg}" "-DSETTINGS=${settings_arg}" -P ${_QKLANG_EMBED_FORMS_SCRIPT}
    DEPENDS ${forms} ${_QKLANG_EMBED_FORMS_SCRIPT}
    COMMENT "Building the form resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
