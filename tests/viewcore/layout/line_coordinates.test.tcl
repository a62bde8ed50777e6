# ::c::abscoord2linecoord: label coordinates of a box beside a line, as the
# scripts see them.
::t::cases "abscoord2linecoord" {
    {::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 -30}}   ok {21000 500}
    {::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 -5}}    ok {0 500}
    {::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 20}}    ok {-21000 500}
    {::c::abscoord2linecoord {0 0} {0 100} {20 10} {-35 45}}   ok {-16000 500}
    {::c::abscoord2linecoord {0 0} {100 0} {20 10} {40.9 -30}} ok {21000 500}
    {::c::abscoord2linecoord {10 10} {10 10} {20 10} {0 -30}}  ok {31000 0}
    {::c::abscoord2linecoord {10 10} {10 10} {0 0} {10 10}}    ok {0 0}
    {::c::abscoord2linecoord {Inf 0} {100 0} {20 10} {40 -30}} ok {-21000 1000}
    {::c::abscoord2linecoord {0 0} {100 0} {20 10} {1e300 -30}} ok {21000 2147483647}
    {::c::abscoord2linecoord {0 0} {100 0} {20 10}}
        error {Function 'abscoord2linecoord' needs 4 parameters.}
}
